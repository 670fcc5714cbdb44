/*
 * Turns drags of the first touch into a turn of the rig and a tilt of its first child, and moves
 * the rig towards its target. Awake reads the starting angles that the drag step then adds to.
 */
#include "engine/device/FreeLookCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine::device {

void FreeLookCameraRig::Awake() {
    pivot_ = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    cam_ = GetComponentInChildren<render::Camera>(true);
    lookAngle_ = transform().eulerAngles().y;
    if (pivot_) {
        const float x = pivot_->localEulerAngles().x;
        // An upward tilt can read as 350; it becomes -10 here, as the clamp in the drag step would
        // otherwise throw it to tiltMax.
        tiltAngle_ = x > 180 ? x - 360 : x;
    }
}

void FreeLookCameraRig::Start() {
    if (autoTargetPlayer && !target)
        if (GameObject* player = GameObject::FindWithTag("Player")) SetTarget(&player->transform());
}

void FreeLookCameraRig::SetTarget(Transform* newTarget) { target = newTarget; }

void FreeLookCameraRig::FollowTarget(float deltaTime) {
    if (!target) return;
    // Covers a share of the distance left: at speed 1 a 0.02 s frame covers 2% of it, so the rig
    // eases in.
    transform().SetPosition(Vector3::Lerp(transform().position(), target->position(), deltaTime * followSpeed));
}

void FreeLookCameraRig::Update() { HandleRotationMovement(); }

void FreeLookCameraRig::LateUpdate() { FollowTarget(static_cast<float>(Time::Current().deltaTime())); }

void FreeLookCameraRig::HandleRotationMovement() {
    const input::Input& in = input::Input::Current();
    if (in.touchCount() < 1) return;
    const input::Touch t = in.GetTouch(0);
    if (t.phase != input::TouchPhase::Moved) return;
    lookAngle_ += t.deltaPosition.x * turnSpeed;
    tiltAngle_ = Mathf::Clamp(tiltAngle_ - t.deltaPosition.y * turnSpeed, -tiltMin, tiltMax);
    transform().SetLocalRotation(Quaternion::Euler(0, lookAngle_, 0));
    if (pivot_) pivot_->SetLocalRotation(Quaternion::Euler(tiltAngle_, 0, 0));
}

}
