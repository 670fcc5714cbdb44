/*
 * Steps a Runtime by hand at 60 frames a second to check how a camera rig finds its parts, follows
 * a target and turns with a dragged finger. The fixture builds a root with a pivot below it and a
 * camera below that, plus a horse to serve as the target. Trailing counts the follow calls and
 * passes them on to the real rig. Injected touches take effect in the next Step, so one comes
 * after each move.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/FreeLookCameraRig.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine::device {
namespace {

constexpr double kFrame = 1.0 / 60;

class Trailing : public FreeLookCameraRig {
public:
    int follows = 0;
    void FollowTarget(float deltaTime) override {
        ++follows;
        FreeLookCameraRig::FollowTarget(deltaTime);
    }
};

class FreeLookTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the runtime must be in scope before the
    // objects below are created.
    Runtime rt;
    Runtime::Scope scope{rt};
    GameObject& horse = GameObject::Create("Horse");
    GameObject& rig = Make();

    static GameObject& Make() {
        GameObject& r = GameObject::Create("FreeLookCameraRig");
        GameObject& pivot = GameObject::Create("Pivot", &r.transform());
        GameObject& cam = GameObject::Create("Camera", &pivot.transform());
        cam.transform().SetLocalPosition({0, 0, -5});
        cam.AddComponent<render::Camera>();
        // Added last, so that the pivot and camera are already in place for the rig to find.
        r.AddComponent<Trailing>();
        return r;
    }
};

TEST_F(FreeLookTest, FindsItsPivotAndCameraAndFollowsTheTargetAfterUpdates) {
    auto& r = *rig.GetComponent<Trailing>();
    EXPECT_EQ(r.pivot(), rig.transform().GetChild(0));
    EXPECT_NE(r.cam(), nullptr);
    rt.Step(kFrame);
    EXPECT_EQ(r.follows, 1);
    EXPECT_EQ(rig.transform().position(), Vector3::zero); // nothing to follow
    r.SetTarget(&horse.transform());
    horse.transform().SetPosition({10, 0, 0});
    r.followSpeed = 6;
    rt.Step(kFrame);
    // 6 / 60 is 0.1, and a tenth of 10 units is 1. Closing a tenth of the remaining 9 units in
    // each of 120 more frames leaves about 0.00003, well within the tolerance below.
    EXPECT_NEAR(rig.transform().position().x, 1, 1e-4f); // a tenth of the way at 6 per second
    for (int i = 0; i < 120; ++i) rt.Step(kFrame);
    EXPECT_NEAR(rig.transform().position().x, 10, 1e-3f);
}

TEST_F(FreeLookTest, DragOrbitsTheRigAndTiltsThePivotWithinLimits) {
    auto& r = *rig.GetComponent<Trailing>();
    auto& in = input::Input::Current();
    in.InjectTouchDown(0, {600, 300});
    rt.Step(kFrame);
    in.InjectTouchMove(0, {700, 300});
    rt.Step(kFrame);
    EXPECT_NEAR(r.lookAngle(), 100 * r.turnSpeed, 1e-4f);
    // The 100 pixels come out as 20 degrees, so this line holds only for a turnSpeed of 0.2.
    // Sideways drags turn the rig itself, while the tilt checked below goes to the pivot alone.
    EXPECT_EQ(rig.transform().rotation(), Quaternion::Euler(0, 20, 0));
    in.InjectTouchMove(0, {700, -2000}); // far down: tilts as far as allowed
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(r.tiltAngle(), r.tiltMax);
    EXPECT_EQ(r.pivot()->localRotation(), Quaternion::Euler(r.tiltMax, 0, 0));
}

TEST_F(FreeLookTest, AutoTargetFindsThePlayer) {
    horse.tag = "Player";
    GameObject& other = Make();
    auto& r = *other.GetComponent<Trailing>();
    // Set after the rig is built, so the target has to be found during the step.
    r.autoTargetPlayer = true;
    rt.Step(kFrame);
    EXPECT_EQ(r.target.Get(), &horse.transform());
}

}
}
