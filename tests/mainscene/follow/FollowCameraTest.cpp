#include "tests/support/WorldFixture.h"

#include "core/labels/SettingsController.h"
#include "mainscene/follow/HorseFreeLookCam.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/map/FarmPlot.h"

#include "engine/audio/AudioLog.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace worldtest;
using QuillmoorGames::Stallwend::MainScene::FarmPlot;
using QuillmoorGames::Stallwend::MainScene::HorseFreeLookCam;
using QuillmoorGames::Stallwend::MainScene::HorseInteractable;

// A farm plot that counts the times it was opened.
class CountingPlot : public engine::Behaviour, public FarmPlot {
public:
    int opened = 0;
    int level = 1;
    void OnInteraction() override { ++opened; }
    int Level() const override { return level; }
};

class FollowCamera : public WorldScene {
protected:
    void SetUp() override { LoadWorld(); }

    // The rig as the follow view makes it: at the horse, the map camera off, so that the
    // rig's camera is the main camera; own makes it the player's horse.
    HorseFreeLookCam& Rig(HorseMovement& horse, bool own = true) {
        const float yaw = horse.transform().eulerAngles().y + 180;
        GameObject* made = engine::Object::Instantiate(HorseFreeLookCam::TEMPLATE, horse.transform().position(),
                                                       Quaternion::Euler(0, yaw, 0));
        auto& rig = *made->GetComponent<HorseFreeLookCam>();
        rig.SetTarget(&horse.transform());
        if (own) rig.SetPlayerHorse(&horse);
        camera->SetActive(false);
        return rig;
    }
    static void Navigation(bool standard) {
        SettingsController::Of(engine::Runtime::Current()).ToggleStandardNavigation(standard);
    }
    int TapSounds() const { return engine::audio::AudioLog::Current().Count(engine::audio::AudioEvent::Play, "backButton"); }
    int Markers() const {
        int n = 0;
        for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>()) n += t->gameObject().name == "MoveToMarker(Clone)";
        return n;
    }
    void Hold(Vector2 at, double seconds) {
        auto& input = engine::input::Input::Current();
        input.InjectTouchDown(0, at);
        game.RunFor(seconds);
    }
    void Release() {
        engine::input::Input::Current().InjectTouchUp(0);
        game.RunFrames(2);
    }
};

// Joystick style: the faster the own horse goes, the higher the camera climbs; the camera
// trails behind the horse, while tap navigation leads ahead of it and keeps its height.
TEST_F(FollowCamera, HeightAndTrailFollowTheHorsesSpeed) {
    struct Run {
        bool standard;
        MovementSpeed gait;
        float height = 0;
        float behind = 0;
    };
    Run runs[] = {{false, MovementSpeed::Walk}, {false, MovementSpeed::Gallop}, {true, MovementSpeed::Gallop}};
    float row = -18;
    for (Run& run : runs) {
        Navigation(run.standard);
        HorseMovement& horse = Horse({-18, 0, row}, HorseBreed::Horse_Clydesdale, Quaternion::Euler(0, 90, 0), run.gait);
        row += 6;
        HorseFreeLookCam& rig = Rig(horse);
        horse.MoveToPosition({18, 0, horse.transform().position().z});
        game.RunFor(2.5);
        run.height = rig.transform().position().y;
        run.behind = horse.transform().position().x - rig.transform().position().x;
        engine::Object::Destroy(rig.gameObject());
        engine::Object::Destroy(horse.gameObject());
        camera->SetActive(true);
        game.RunFrames(1);
    }
    EXPECT_GT(runs[1].height, runs[0].height + 0.5f) << "a gallop lifts the camera above a walk";
    EXPECT_GT(runs[0].height, 0.05f);
    EXPECT_NEAR(runs[2].height, 0, 1e-3f) << "tap navigation keeps the rig at the horse's height";
    EXPECT_GT(runs[1].behind, runs[2].behind + 0.5f) << "the joystick style trails, tap navigation leads";
}

// A tap on a farm plot nearer than 12 opens its panel; farther, the horse is sent there.
TEST_F(FollowCamera, AFarmPlotWithinReachOpensOnATap) {
    Navigation(true);
    HorseMovement& horse = Horse({0, 0, -15});
    HorseFreeLookCam& rig = Rig(horse);
    game.RunFrames(1);
    // Off to the side, clear of the horse in front of the camera.
    const Vector2 at(1000, 500);
    const engine::Ray ray = rig.cam()->ScreenPointToRay({at.x, at.y, 0});
    for (const float distance : {11.0f, 13.0f}) {
        SCOPED_TRACE(distance);
        GameObject& plot = GameObject::Create("Plot");
        plot.transform().SetPosition(ray.GetPoint(distance + 0.1f));
        plot.AddComponent<engine::BoxCollider>().size = Vector3::one * 0.2f;
        auto& farm = plot.AddComponent<CountingPlot>();
        TapScreen(at);
        EXPECT_EQ(farm.opened, distance < rig.maxFarmInteractDistance ? 1 : 0);
        EXPECT_EQ(horse.currentState != HorseMovement::MovementState::IDLE, distance >= rig.maxFarmInteractDistance);
        engine::Object::Destroy(plot);
        game.RunFrames(1);
    }
}

// Joystick style: a held finger re-sends the horse under it every frame, with a marker at
// most every 0.1 s and one tap sound; letting go ends it.
TEST_F(FollowCamera, AHoldSteersTheHorseWithFewMarkersAndOneSound) {
    Navigation(false);
    HorseMovement& horse = Horse({0, 0, -15});
    HorseFreeLookCam& rig = Rig(horse);
    game.RunFrames(1);
    const int soundsBefore = TapSounds();
    int mostMarkers = 0;
    Hold({1100, 150}, 0.0);
    for (int i = 0; i < 60; ++i) {
        game.RunFrames(1);
        mostMarkers = std::max(mostMarkers, Markers());
    }
    EXPECT_TRUE(rig.movingToPoint);
    EXPECT_LE(mostMarkers, 11);
    EXPECT_GE(mostMarkers, 5);
    EXPECT_EQ(TapSounds() - soundsBefore, 1);
    EXPECT_NE(horse.currentState, HorseMovement::MovementState::IDLE);
    Release();
    EXPECT_FALSE(rig.movingToPoint);
}

// Tap navigation: a tap sends the horse, shows one marker with the tap sound, and swings the
// camera toward the point within 1.5 s, ending at a pitch of 30 degrees; a new press stops it.
TEST_F(FollowCamera, ATapSwingsTheCameraTowardThePoint) {
    Navigation(true);
    HorseMovement& horse = Horse({0, 0, -15});
    HorseFreeLookCam& rig = Rig(horse);
    game.RunFrames(1);
    const int soundsBefore = TapSounds();
    TapScreen({900, 250});
    EXPECT_EQ(Markers(), 1);
    EXPECT_EQ(TapSounds() - soundsBefore, 1);
    const Vector3 toGoal = horse.navAgent->destination() - horse.transform().position();
    const float goalYaw = std::atan2(toGoal.x, toGoal.z) * engine::Mathf::Rad2Deg;
    game.RunFor(1.6);
    const Vector3 pivot = rig.pivot()->eulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot.x, 30.0f), 0, 0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot.y, goalYaw), 0, 1.0f) << "it looks from the horse toward the point";

    // A second tap starts a new swing; a press in the middle of it stops it where it is.
    TapScreen({300, 250});
    game.RunFor(0.3);
    auto& input = engine::input::Input::Current();
    input.InjectTouchDown(0, {640, 600});
    game.RunFrames(1);
    const Quaternion stopped = rig.pivot()->rotation();
    game.RunFor(0.5);
    EXPECT_TRUE(rig.pivot()->rotation() == stopped);
    input.InjectTouchUp(0);
    game.RunFrames(1);
}

// Taps on horses do nothing in the follow view; with another player's horse taps move
// nothing and drags orbit the camera.
TEST_F(FollowCamera, TapsOnHorsesAndInAnotherPlayersViewMoveNothing) {
    Navigation(true);
    HorseMovement& other = Horse({0, 0, -15});
    HorseMovement& mine = Horse({3, 0, -12});
    HorseFreeLookCam& rig = Rig(mine);
    game.RunFrames(1);
    TapScreen(ScreenOf(other.transform().position() + Vector3::up * 1.2f));
    EXPECT_EQ(mine.currentState, HorseMovement::MovementState::IDLE) << "a tap on a horse sends nobody";
    EXPECT_EQ(Markers(), 0);

    engine::Object::Destroy(rig.gameObject());
    game.RunFrames(1);
    HorseFreeLookCam& looking = Rig(other, false);
    game.RunFrames(1);
    TapScreen({640, 200});
    EXPECT_EQ(other.currentState, HorseMovement::MovementState::IDLE);
    EXPECT_EQ(mine.currentState, HorseMovement::MovementState::IDLE);
    const float before = looking.lookAngle();
    auto& input = engine::input::Input::Current();
    input.InjectTouchDown(0, {640, 360});
    game.RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
        input.InjectTouchMove(0, {640.0f + 10.0f * static_cast<float>(i), 360});
        game.RunFrames(1);
    }
    input.InjectTouchUp(0);
    game.RunFrames(1);
    EXPECT_GT(looking.lookAngle(), before + 5) << "the drag orbited the camera";
}

// The rig raises HorseFollowTargetGone once its horse is gone, and one rig lives at a time.
TEST_F(FollowCamera, AGoneTargetIsReportedAndASecondRigReplacesTheFirst) {
    HorseMovement& horse = Horse({0, 0, -15});
    HorseFreeLookCam& rig = Rig(horse);
    int gone = 0;
    engine::Subscription heard = rig.HorseFollowTargetGone.Subscribe([&] { ++gone; });
    game.RunFrames(2);
    EXPECT_EQ(gone, 0);
    engine::Ref<GameObject> first(rig.gameObject());
    HorseFreeLookCam& second = Rig(horse);
    EXPECT_FALSE(first) << "the earlier rig is gone";
    EXPECT_EQ(engine::Object::FindObjectsOfType<HorseFreeLookCam>().size(), 1u);
    int secondGone = 0;
    engine::Subscription heardSecond = second.HorseFollowTargetGone.Subscribe([&] { ++secondGone; });
    engine::Object::Destroy(horse.gameObject());
    game.RunFrames(2);
    EXPECT_GE(secondGone, 1);
}

}
