/*
 * Drives the prototype racing scripts one at a time, each test in a small engine runtime of its
 * own. A test builds its objects by hand, sets the fields the script needs, steps the runtime and
 * then reads transforms, flags, labels or stream values. Time passes only through World's frame
 * steps, so waits are counts of sixtieths of a second.
 */
#include "racing/prototype/AIObstacleClearanceCalculator.h"
#include "racing/prototype/AutoFollowCameraRig.h"
#include "racing/prototype/HorseJump.h"
#include "racing/prototype/NetworkManager.h"
#include "racing/prototype/RaceCameraOld.h"
#include "racing/prototype/TestSpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

// One step at 60 frames a second: 30 frames are half a second, 60 a whole one.
constexpr double kFrame = 1.0 / 60.0;

// The scope refers to the runtime, so it must stay declared after it: members are built in order
// and destroyed in reverse. Each test declares its World before creating any object.
struct World {
    Runtime rt{engine::RuntimeOptions{.seed = 5}};
    Runtime::Scope scope{rt};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
};

// A jump of 1 s lifts the target to the jump height at half time and sets it back where it
// started.
TEST(HorseJump, ReachesItsHeightAtHalfTimeAndLandsWhereItStarted) {
    World w;
    GameObject& horse = GameObject::Create("Horse");
    horse.transform().SetPosition({4, 0.5f, 9});
    auto& jump = horse.AddComponent<HorseJump>();
    jump.jumpTime = 1;
    jump.jumpHeight = 3;
    jump.targetTransform = &horse.transform();
    jump.StartJumpCoroutine();
    EXPECT_TRUE(jump.isJumping);
    // 30 frames are p = 0.5, where 4p(1 - p) = 1. The height is then 3 and not 3.5: jumpHeight is
    // the height reached, not a rise added to the starting 0.5.
    w.Frames(30);
    EXPECT_NEAR(horse.transform().position().y, 3, 1e-4f);
    // 45 frames in all, on the way down: 4 * 0.75 * 0.25 = 0.75, so y = 0.5 + 2.5 * 0.75 = 2.375.
    w.Frames(15);
    EXPECT_NEAR(horse.transform().position().y, 0.5f + (3 - 0.5f) * 0.75f, 1e-3f) << "h = 4p(1 - p) at p = 0.75";
    w.Frames(15);
    EXPECT_FALSE(jump.isJumping);
    EXPECT_NEAR(horse.transform().position().y, 0.5f, 1e-4f);
    // Compared exactly, as the jump may change nothing but the height.
    EXPECT_EQ(horse.transform().position().x, 4);
    EXPECT_EQ(horse.transform().position().z, 9);
}

// With no reachable service the test connector ends in the offline mode and shows the state.
TEST(NetworkManager, WithNoReachableServiceItPlaysOffline) {
    World w;
    GameObject& object = GameObject::Create("NetworkManager");
    auto& label = GameObject::Create("State").AddComponent<engine::ui::UILabel>();
    object.AddComponent<RacingScripts::NetworkManager>().stateLabel = label;
    w.Frames(5);
    EXPECT_TRUE(engine::net::Client::Current().OfflineMode());
    // Compared with the name of whatever state the client is in, so the label is tested without
    // fixing that state; the next check pins one spelling.
    EXPECT_EQ(label.text(), RacingScripts::NetworkManager::StateName(engine::net::Client::Current().State()));
    EXPECT_EQ(RacingScripts::NetworkManager::StateName(engine::net::ClientState::InRoom), "InRoom");
}

// The old camera starts at its start view with the rig off, glides rig and pivot into the
// racing view over 1 s and then lets the rig follow.
TEST(RaceCameraOld, GlidesFromTheStartingViewIntoTheRacingView) {
    World w;
    GameObject& start = GameObject::Create("StartView");
    start.transform().SetPosition({0, 10, -30});
    start.transform().SetRotation(Quaternion::Euler(20, 0, 0));
    GameObject& horse = GameObject::Create("Horse");
    horse.transform().SetPosition({0, 0, 10});
    GameObject& rigObject = GameObject::Create("AutoCam");
    GameObject& pivot = GameObject::Create(RaceCameraOld::PIVOT_NAME, &rigObject.transform());
    auto& rig = rigObject.AddComponent<AutoFollowCameraRig>();
    auto& camera = rigObject.AddComponent<RaceCameraOld>();
    camera.startCamTransform = &start.transform();
    camera.pivotOffset = {0, 2, -5};
    camera.pivotEuler = {10, 0, 0};
    w.Frames(1);
    EXPECT_FALSE(rig.enabled());
    EXPECT_EQ(rigObject.transform().position(), Vector3(0, 10, -30));
    // The rig object takes the start view's position and the pivot shows its tilt. A dot product
    // near 1 means the two rotations agree.
    EXPECT_GT(Quaternion::Dot(pivot.transform().rotation(), Quaternion::Euler(20, 0, 0)), 0.9999f);

    camera.SetAutoCamTarget(horse.transform());
    camera.GoToView(RaceCameraView::RACING_VIEW);
    // 30 frames are halfway through the 1 s glide; the 40 after them make 70, about 1.17 s, which
    // is past its end.
    w.Frames(30);
    EXPECT_FALSE(rig.enabled()) << "still gliding";
    w.Frames(40);
    EXPECT_TRUE(rig.enabled());
    EXPECT_LT(Vector3::Distance(rigObject.transform().position(), {0, 0, 10}), 0.2f);
    // The offset is measured in the rig's own space, because the pivot is the rig's child and
    // moves along with it.
    EXPECT_LT(Vector3::Distance(pivot.transform().localPosition(), {0, 2, -5}), 0.1f);

    // No frame is stepped before the checks: going back to the start view is a cut made inside the
    // call, not a glide.
    camera.GoToView(RaceCameraView::STARTING_VIEW);
    EXPECT_FALSE(rig.enabled());
    EXPECT_EQ(rigObject.transform().position(), Vector3(0, 10, -30));
}

TEST(AIObstacleClearanceCalculator, EveryAverageGivesNoChance) {
    World w;
    auto& calc = GameObject::Create("AI").AddComponent<AIObstacleClearanceCalculator>();
    // The averages cover both ends of 0 to 1, its middle and a negative value, each compared
    // exactly with 0.
    for (float average : {0.0f, 0.5f, 1.0f, -3.0f}) EXPECT_EQ(calc.CalculateRandomClearanceChance(average), 0) << average;
    EXPECT_FLOAT_EQ(calc.maxClearanceDeviation, 0.1f);
}

TEST(TestSpawnPoint, AvailableReadsAndWritesTheOccupiedFlag) {
    World w;
    auto& point = GameObject::Create("Point").AddComponent<RacingScripts::TestSpawnPoint>();
    point.SetAvailable(true);
    EXPECT_TRUE(point.occupied);
    EXPECT_TRUE(point.Available());
    // A stream built with true collects what the view writes; one built from those values plays
    // them back for reading.
    engine::net::Stream out(true);
    point.OnSerializeView(out);
    ASSERT_EQ(out.Values().size(), 1u);
    // Cleared first, so that a received true would show if it were applied.
    point.occupied = false;
    engine::net::Stream in(out.Values());
    point.OnSerializeView(in);
    EXPECT_FALSE(point.occupied) << "a received flag is applied only where the view is owned, and it has none";
}

}
