/*
 * Turns touches and the wheel into camera movement over a ground plane. Each Update takes one of
 * three paths: two fingers zoom, one finger drags, and no finger lets the last drag glide on.
 * SetZoom and Pan move the camera and then call ClampToBoundaries, which may push it back and stop
 * the glide. Awake must measure the starting zoom first, since later zooms move the camera by the
 * difference from it.
 */
#include "engine/device/TouchCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine::device {

using input::Input;
using input::TouchPhase;

render::Camera* TouchCameraController::CameraHere() const { return GetComponent<render::Camera>(); }

bool TouchCameraController::GroundPoint(Vector2 screen, Vector3& point) const {
    const render::Camera* cam = CameraHere();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    float enter;
    // On a miss the point is left as it was, so callers must check the result.
    if (!groundPlane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

Vector3 TouchCameraController::ViewCentre() const {
    const Ray ray(transform().position(), transform().forward());
    float enter;
    if (groundPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    // A view that never meets the ground still needs a centre to clamp, so the plane point nearest
    // the camera stands in.
    return groundPlane.ClosestPointOnPlane(transform().position());
}

void TouchCameraController::Awake() {
    const Ray ray(transform().position(), transform().forward());
    float enter;
    zoom_ = groundPlane.Raycast(ray, enter) ? enter : camZoomMin;
    startZoom_ = zoom_;
}

void TouchCameraController::SetZoom(float value) {
    const float target = Mathf::Clamp(value, camZoomMin, camZoomMax);
    // Going from zoom 20 to 15 moves the camera 5 units forward along its view.
    transform().SetPosition(transform().position() + transform().forward() * (zoom_ - target));
    // Stored before the clamp, which works out the view's width from it.
    zoom_ = target;
    ClampToBoundaries();
}

void TouchCameraController::Pan(Vector3 delta) {
    transform().SetPosition(transform().position() + Vector3(delta.x, 0, delta.z));
    ClampToBoundaries();
}

void TouchCameraController::ClampToBoundaries() {
    const render::Camera* cam = CameraHere();
    float halfWidth = 0;
    if (cam) {
        // Half the width seen at the zoom distance: at zoom 10, a 60 degree field of view and
        // aspect 1.5 it is 10 * 0.577 * 1.5, about 8.7.
        halfWidth = cam->orthographic ? cam->orthographicSize * cam->aspect()
                                      : zoom_ * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) * cam->aspect();
    }
    const Vector3 centre = ViewCentre();
    // When the view is wider than the area the limits cross, and the middle is used: -10 to 10
    // with a half width of 12 gives 2 and -2, so 0.
    auto clampAxis = [](float value, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : Mathf::Clamp(value, lo, hi); };
    const float x = clampAxis(centre.x, boundaryMin.x + halfWidth, boundaryMax.x - halfWidth);
    const float z = clampAxis(centre.z, boundaryMin.y, boundaryMax.y);
    const Vector3 shift(x - centre.x, 0, z - centre.z);
    if (shift.sqrMagnitude() > 0) {
        transform().SetPosition(transform().position() + shift);
        // A glide that runs into a boundary stops along that axis.
        if (shift.x != 0) scrollVelocity_.x = 0;
        if (shift.z != 0) scrollVelocity_.z = 0;
    }
}

// Drops the drag and the glide, so that enabling the component again does not resume an old glide.
void TouchCameraController::OnDisable() {
    dragging_ = false;
    fingerDown_ = false;
    scrollVelocity_ = Vector3::zero;
}

void TouchCameraController::Update() {
    const Input& in = Input::Current();
    const float dt = static_cast<float>(Time::Current().deltaTime());

    if (in.mouseScrollDelta().y != 0) SetZoom(zoom_ - in.mouseScrollDelta().y * zoomPerScroll);

    if (in.touchCount() >= 2) {
        // A pinch ends any drag; the change in finger spread zooms.
        const float spread = (in.GetTouch(0).position - in.GetTouch(1).position).magnitude();
        // Zero means no earlier spread, so a pinch's first frame only records it. Fingers going
        // from 200 to 240 pixels apart then take 40 * 0.05 = 2 off the zoom.
        if (lastPinch_ > 0) SetZoom(zoom_ - (spread - lastPinch_) * zoomPerPixel);
        lastPinch_ = spread;
        dragging_ = false;
        // The finger left over after a pinch then counts as newly down, and its drag starts from
        // where it is now.
        fingerDown_ = false;
        scrollVelocity_ = Vector3::zero;
        return;
    }
    lastPinch_ = 0;

    if (in.touchCount() == 1) {
        const input::Touch t = in.GetTouch(0);
        if (t.phase == TouchPhase::Began || !fingerDown_) {
            fingerDown_ = true;
            fingerStart_ = lastFinger_ = t.position;
            scrollVelocity_ = Vector3::zero;
        }
        // lastFinger_ keeps up even below this threshold, so the drag starts with the latest step
        // and not with a jump over the whole distance.
        if (!dragging_ && (t.position - fingerStart_).magnitude() >= dragStartDistance) dragging_ = true;
        if (dragging_ && (t.position - lastFinger_).sqrMagnitude() > 0) {
            Vector3 before, now;
            if (GroundPoint(lastFinger_, before) && GroundPoint(t.position, now)) {
                const Vector3 from = transform().position();
                // Both points were found from the same camera position; moving the camera by old
                // minus new brings the old ground point under the finger.
                Pan(before - now);
                // What the boundaries let through is what glides on.
                if (dt > 0) scrollVelocity_ = (transform().position() - from) / dt;
            }
        } else if (dragging_ && t.phase == TouchPhase::Stationary) {
            scrollVelocity_ = Vector3::zero; // a finger held still leaves nothing to glide on
        }
        lastFinger_ = t.position;
        // The velocity is kept on release; the glide begins with the next frame that has no touch.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            fingerDown_ = false;
            dragging_ = false;
        }
        return;
    }

    fingerDown_ = false;
    dragging_ = false;
    if (scrollVelocity_.sqrMagnitude() > 0 && dt > 0) {
        Pan(scrollVelocity_ * dt);
        // With damping 4, a 0.05 s frame keeps 0.8 of the speed. The lower bound of 0 keeps frames
        // longer than 0.25 s from reversing the glide.
        scrollVelocity_ *= std::max(0.0f, 1 - scrollDamping * dt);
        if (scrollVelocity_.magnitude() < 0.01f) scrollVelocity_ = Vector3::zero;
    }
}

}
