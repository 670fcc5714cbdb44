/*
 * Moves a tilted camera over a ground plane with injected touches and scrolls, and checks
 * dragging, gliding, zooming and the boundaries. Results are mostly compared on the ground:
 * Centre() is where the view axis meets the plane, GroundUnder() where the ray through a screen
 * point does. Injected input reaches the controller in the next Step, so Drag steps once after
 * each event. The fixture's camera starts at (0, 10, -10), tilted 45 degrees down, which points it
 * at the origin.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchCameraController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::device {
namespace {

constexpr double kFrame = 1.0 / 60;

class TouchCameraTest : public ::testing::Test {
protected:
    Runtime rt;
    Runtime::Scope scope{rt};
    // Must come before cam and ctl, which are looked up on it during initialisation.
    GameObject& object = Make();
    render::Camera& cam = *object.GetComponent<render::Camera>();
    TouchCameraController& ctl = *object.GetComponent<TouchCameraController>();
    input::Input& in = input::Input::Current();

    static GameObject& Make() {
        GameObject& o = GameObject::Create("MapCamera");
        o.tag = render::Camera::kMainCameraTag;
        o.transform().SetPosition({0, 10, -10});
        o.transform().SetRotation(Quaternion::Euler(45, 0, 0));
        o.AddComponent<render::Camera>();
        auto& c = o.AddComponent<TouchCameraController>();
        // The boundaries lie on the ground: their first number limits x and their second limits z.
        c.boundaryMin = {-20, -20};
        c.boundaryMax = {20, 20};
        return o;
    }
    Vector3 Centre() const {
        const Ray ray(object.transform().position(), object.transform().forward());
        float enter = 0;
        ctl.groundPlane.Raycast(ray, enter);
        return ray.GetPoint(enter);
    }
    Vector3 GroundUnder(Vector2 screen) const {
        const Ray ray = cam.ScreenPointToRay({screen.x, screen.y, 0});
        float enter = 0;
        ctl.groundPlane.Raycast(ray, enter);
        return ray.GetPoint(enter);
    }
    // 30 degrees is half of a 60 degree vertical field of view. The zoom is the distance to the
    // ground along the view axis, so zoom times the tangent is half the view's height there, about
    // 14.14 * 0.577 = 8.16 at the start; the aspect turns that into half its width.
    float HalfWidth() const { return ctl.zoom() * std::tan(30 * Mathf::Deg2Rad) * cam.aspect(); }
    // The finger goes down in a frame of its own, then moves by step once a frame. With release
    // false it stays down, so a test can look at a drag still under way.
    void Drag(Vector2 from, Vector2 step, int frames, bool release = true) {
        in.InjectTouchDown(0, from);
        rt.Step(kFrame);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            in.InjectTouchMove(0, at);
            rt.Step(kFrame);
        }
        if (release) {
            in.InjectTouchUp(0);
            rt.Step(kFrame);
        }
    }
};

TEST_F(TouchCameraTest, ZoomStartsAtTheDistanceToTheGround) {
    // The camera is 10 up and 10 back, so the distance is the root of 100 + 100, about 14.14.
    EXPECT_NEAR(ctl.zoom(), std::sqrt(200.0f), 1e-4f);
    EXPECT_EQ(Centre(), Vector3::zero);
}

TEST_F(TouchCameraTest, ZoomFactorIsOneAtTheStartingDistanceAndScalesWithTheZoom) {
    EXPECT_FLOAT_EQ(ctl.zoomFactor(), 1.0f);
    ctl.SetZoom(ctl.zoom() * 2);
    EXPECT_NEAR(ctl.zoomFactor(), 2.0f, 1e-5f);
    ctl.SetZoom(ctl.camZoomMin);
    // The factor is the zoom divided by the starting 14.14, so it goes below 1 when the camera is
    // nearer than it began.
    EXPECT_NEAR(ctl.zoomFactor(), ctl.camZoomMin / std::sqrt(200.0f), 1e-5f);
}

TEST_F(TouchCameraTest, DragKeepsTheGroundPointUnderTheFinger) {
    const Vector3 grabbed = GroundUnder({640, 360});
    Drag({640, 360}, {-10, 0}, 10, false);
    EXPECT_TRUE(ctl.isDragging());
    // Ten moves of -10 take the finger from 640 to 540, where the ground point first grabbed must
    // now be seen.
    EXPECT_EQ(GroundUnder({540, 360}), grabbed);
    in.InjectTouchUp(0);
    rt.Step(kFrame);
    EXPECT_FALSE(ctl.isDragging());
}

TEST_F(TouchCameraTest, SmallFingerMovesAreNoDrag) {
    const Vector3 before = object.transform().position();
    // Three pixels in all stay below what counts as a drag. The release is stepped too, so this
    // also rules out a glide.
    Drag({640, 360}, {-1, 0}, 3);
    EXPECT_EQ(object.transform().position(), before);
}

TEST_F(TouchCameraTest, DragStopsAtTheBoundariesWithHalfTheViewInside) {
    // The finger goes left, from 1200 to 200, which pushes the view right. The centre stops half a
    // view short of 20, so that the edge of the view lies on the boundary.
    Drag({1200, 360}, {-50, 0}, 20); // far to the right
    EXPECT_NEAR(Centre().x, 20 - HalfWidth(), 1e-3f);
    EXPECT_EQ(ctl.scrollVelocity().x, 0); // no glide into the boundary
    Drag({100, 360}, {50, 0}, 40); // far to the left
    EXPECT_NEAR(Centre().x, -20 + HalfWidth(), 1e-3f);
    // One pull covers only 200 pixels, so several are needed to be sure of reaching the limit. In
    // z the centre may come as far as the lower boundary itself, with no half view kept back.
    for (int i = 0; i < 6; ++i) Drag({640, 100}, {0, 40}, 5); // pulls the view back in z
    EXPECT_NEAR(Centre().z, -20, 1e-3f);
}

TEST_F(TouchCameraTest, NewBoundariesTakeTheCameraBackInside) {
    ctl.boundaryMin = {30, -20};
    ctl.boundaryMax = {100, 20};
    // The camera starts over the origin, outside the new range, and is taken to its nearest end by
    // this call without any finger input.
    ctl.ClampToBoundaries();
    EXPECT_NEAR(Centre().x, 30 + HalfWidth(), 1e-3f);
    ctl.boundaryMin = {0, 0};
    ctl.boundaryMax = {10, 10}; // narrower than the view: it is centred
    ctl.ClampToBoundaries();
    EXPECT_NEAR(Centre().x, 5, 1e-3f);
    // In x the view is centred between 0 and 10; in z the centre may stand on the lower boundary,
    // so 0 is kept.
    EXPECT_NEAR(Centre().z, 0, 1e-3f);
}

TEST_F(TouchCameraTest, ReleasedDragGlidesOnAndSlowsDown) {
    Drag({640, 360}, {-8, 0}, 5);
    const float speed = ctl.scrollVelocity().magnitude();
    EXPECT_GT(speed, 0);
    const float x = object.transform().position().x;
    rt.Step(kFrame);
    EXPECT_GT(object.transform().position().x, x);
    EXPECT_LT(ctl.scrollVelocity().magnitude(), speed);
    // Ten seconds of frames. The speed must then be exactly zero: the glide comes to an end
    // instead of shrinking on and on.
    for (int i = 0; i < 600; ++i) rt.Step(kFrame);
    EXPECT_EQ(ctl.scrollVelocity(), Vector3::zero);
}

TEST_F(TouchCameraTest, ZoomStaysWithinItsLimits) {
    // Scrolling up zooms in, and 100 is far more than the range allows.
    in.InjectScroll({0, 100});
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(ctl.zoom(), ctl.camZoomMin);
    // Measures the real distance, to show that the camera moved and not just the stored zoom.
    EXPECT_NEAR(Vector3::Distance(object.transform().position(), Centre()), ctl.camZoomMin, 1e-3f);
    ctl.SetZoom(1000);
    EXPECT_FLOAT_EQ(ctl.zoom(), ctl.camZoomMax);
}

TEST_F(TouchCameraTest, PinchZoomsAndADisabledControllerIgnoresFingers) {
    const float start = ctl.zoom();
    in.InjectTouchDown(0, {600, 360});
    in.InjectTouchDown(1, {680, 360});
    rt.Step(kFrame);
    in.InjectTouchMove(0, {500, 360});
    in.InjectTouchMove(1, {780, 360});
    rt.Step(kFrame);
    // The gap between the fingers grows from 80 to 280 pixels. Those 200 pixels shorten the
    // distance, so spreading the fingers brings the camera nearer.
    EXPECT_NEAR(ctl.zoom(), start - 200 * ctl.zoomPerPixel, 1e-3f);
    in.InjectTouchUp(0);
    in.InjectTouchUp(1);
    // Lets the pinch end completely before the second half of the test takes its reference
    // position.
    rt.Step(kFrame);
    rt.Step(kFrame);

    ctl.SetEnabled(false);
    const Vector3 before = object.transform().position();
    Drag({640, 360}, {-20, 0}, 10);
    EXPECT_EQ(object.transform().position(), before);
    EXPECT_FALSE(ctl.isDragging());
}

}
}
