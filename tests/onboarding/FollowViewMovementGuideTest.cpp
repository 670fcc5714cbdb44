/*
 * Checks the movement hint of the follow view: a ring of markers appears around the followed
 * horse, goes away when the view closes, and stops for good once the horse has moved far enough.
 * Each test loads the main scene through Enter, raises the follow-view event with a bare probe
 * object as the horse, and counts the markers still alive. The world is null until a test builds
 * it, so the other helpers may be called only after that.
 */
#include "tests/onboarding/HintWorld.h"

#include "onboarding/hints/FollowViewMovementGuide.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

using QuillmoorGames::Stallwend::MainScene::FollowViewMovementGuide;
using QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript;

class MovementGuide : public ::testing::Test {
protected:
    void Enter(const std::string& mode = "Game") {
        world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{mode, 2, 0, 0});
        ASSERT_TRUE(world->InMainScene());
    }
    FollowViewMovementGuide* Guide() { return world->Find<FollowViewMovementGuide>(); }
    // A stand-in for the followed horse, at a place of the map.
    engine::Transform* HorseAt(engine::Vector3 at) {
        return world->With([&] {
            engine::GameObject& horse = engine::GameObject::Create("ProbeHorse");
            horse.transform().SetPosition(at);
            return &horse.transform();
        });
    }
    void Follow(engine::Transform* horse) {
        // A null horse raises the event with false, which is how the tests close the view.
        world->With([&] { world->Find<MainViewGUICallerScript>()->HorseFollowViewEnabled().Raise(horse, horse != nullptr); });
    }
    int Markers() {
        int live = 0;
        // An entry can outlive its marker in the list, so only references that still resolve are
        // counted.
        for (auto& marker : Guide()->clickParticles)
            if (marker) ++live;
        return live;
    }
    bool Moved() { return world->With([&] { return world->Rt().GetArrayPrefs().GetBool(FollowViewMovementGuide::HAS_MOVED_KEY); }); }

    std::unique_ptr<hinttest::HintWorld> world;
};

TEST_F(MovementGuide, EightMarkersAroundTheHorseWhereTheGroundIs) {
    Enter();
    Follow(HorseAt({-20, 0, -10}));
    EXPECT_EQ(Markers(), 8);
    for (auto& marker : Guide()->clickParticles) EXPECT_NEAR(marker->transform().position().y, 0.5f, 0.01f) << "above the ground";
}

TEST_F(MovementGuide, ADirectionWhoseRayMissesTheGroundGetsNoMarker) {
    Enter();
    // At the map's east edge the three directions leaning east fall off the ground.
    Follow(HorseAt({58, 0, -10}));
    // 8 directions less the 3 without ground leave 5.
    EXPECT_EQ(Markers(), 5);
}

TEST_F(MovementGuide, ClosingTheFollowViewTakesTheMarkersAway) {
    Enter();
    Follow(HorseAt({-20, 0, -10}));
    Follow(nullptr);
    world->Frames(1);
    EXPECT_EQ(Markers(), 0);
    EXPECT_FALSE(Moved());
}

TEST_F(MovementGuide, MovingFourUnitsRemovesTheGuideForGood) {
    Enter();
    engine::Transform* horse = HorseAt({-20, 0, -10});
    Follow(horse);
    // From z -10 to -6.1 is 3.9 units, just short of the limit; -6.0 below makes it exactly 4.
    world->With([&] { horse->SetPosition({-20, 0, -6.1f}); });
    world->Frames(2);
    EXPECT_EQ(Markers(), 8) << "3.9 units keeps them";
    EXPECT_FALSE(Moved());
    world->With([&] { horse->SetPosition({-20, 0, -6.0f}); });
    world->Frames(2);
    EXPECT_TRUE(Moved());
    world->RunFor(1.2);
    EXPECT_EQ(Guide(), nullptr);
}

TEST_F(MovementGuide, AProfileThatHasMovedSeesNoGuide) {
    world = std::make_unique<hinttest::HintWorld>(hinttest::HintWorld::Profile{"Game", 2, 0, 0});
    // The flag has to be stored before the scene loads, so this test cannot use Enter.
    world->With([&] { world->Rt().GetArrayPrefs().SetBool(FollowViewMovementGuide::HAS_MOVED_KEY, true); });
    ASSERT_TRUE(world->InMainScene());
    EXPECT_EQ(Guide(), nullptr);
}

}
