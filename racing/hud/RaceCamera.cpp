/*
 * Places and turns the race camera. Update moves it toward the followed point plus an offset, and
 * LateUpdate turns it toward a look-at point shifted by the lane's tables. The race and victory
 * views differ in the offset and in whether the target's height counts. SetCameraToTransform
 * switches following off and hands the camera to a timed ease, and both updates stay idle until a
 * view or a new target switches following on again.
 */
#include "racing/hud/RaceCamera.h"

#include "racing/hud/CameraFollowPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

void RaceCamera::SetTarget(engine::Transform& horse, int lane) {
    canFollowTarget = true;
    const auto* point = horse.GetComponentInChildren<CameraFollowPoint>(true);
    // A horse without a follow point is followed by its own transform.
    target = point && point->followPoint ? point->followPoint.Get() : &horse;
    laneNumber = lane;
}

void RaceCamera::SetToFollowTarget(engine::Transform& t) {
    target = &t;
    canFollowTarget = true;
}

engine::Vector3 RaceCamera::LaneOffset() const {
    // A lane from the network outside the scene's table follows from no offset.
    if (laneNumber < 0 || laneNumber >= static_cast<int>(raceViewCameraPos.size())) return engine::Vector3::zero;
    return raceViewCameraPos[static_cast<std::size_t>(laneNumber)];
}

float RaceCamera::LaneValue(const std::vector<float>& values, int lane) {
    // A lane outside the table, or a table left short, gives no shift.
    return lane >= 0 && lane < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(lane)] : 0.0f;
}

void RaceCamera::HandleCameraXPosition() { offsetVector.x = LaneOffset().x; }

void RaceCamera::GoToRaceView() {
    followPlayerY = 0;
    offsetVector = LaneOffset();
    HandleCameraXPosition();
    canFollowTarget = true;
    inRaceView = true;
}

void RaceCamera::GoToVictoryView() {
    // A shift of -1 puts the look-at point one unit behind the target along its forward direction.
    if (laneNumber >= 0 && laneNumber < static_cast<int>(targetLaneZOffset.size()))
        targetLaneZOffset[static_cast<std::size_t>(laneNumber)] = victoryViewForwardOFfset;
    followPlayerY = 1;
    offsetVector = victoryViewCameraPos;
    inRaceView = false;
    canFollowTarget = true;
}

void RaceCamera::Update() {
    engine::Transform* followed = target.Get();
    if (!followed || !canFollowTarget) return;
    // The victory view holds until the podium ease takes over; otherwise the race view.
    if (inRaceView) GoToRaceView();
    const engine::Vector3 at = followed->position();
    // followPlayerY works as a switch on height. For a target at height 1 and an offset of 3, the
    // camera aims for height 3 when it is 0 and for 4 when it is 1.
    targetPosition = engine::Vector3(at.x, at.y * static_cast<float>(followPlayerY), at.z) + offsetVector;
    engine::Transform& self = transform();
    // Far along the course (a new target, the horse back on the start line): cut, don't sweep.
    if (engine::Mathf::Abs(targetPosition.z - self.position().z) > JUMP_DISTANCE) self.SetPosition(targetPosition);
    // currentVelocity carries the damping from one frame to the next, so it has to stay a member.
    self.SetPosition(engine::Vector3::SmoothDamp(self.position(), targetPosition, currentVelocity, smoothTime,
                                                 engine::Mathf::Infinity,
                                                 static_cast<float>(engine::Time::Current().deltaTime())));
}

void RaceCamera::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed || !canFollowTarget) return;
    const engine::Vector3 at = followed->position();
    // The look-at height comes from the lane's table and not from the target, so a jump does not
    // tilt the camera.
    const engine::Vector3 lookAt = engine::Vector3(at.x, LaneValue(targetLaneYOffset, laneNumber), at.z) +
                                   followed->forward() * LaneValue(targetLaneZOffset, laneNumber) -
                                   followed->right() * LaneValue(targetLaneXoffset, laneNumber);
    engine::Transform& self = transform();
    const engine::Vector3 toward = lookAt - self.position();
    // With the camera almost on the look-at point there is no direction to turn to, so the
    // rotation is kept.
    if (toward.sqrMagnitude() < 1e-8f) return;
    // This is a share of the turn still left: at lookSpeed 2 and a frame of 0.02 s, 4% of it.
    const float fraction = static_cast<float>(engine::Time::Current().deltaTime()) * lookSpeed;
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), engine::Quaternion::LookRotation(toward), fraction));
}

void RaceCamera::SetCameraToTransform(engine::Transform& t) {
    followPlayerY = 0;
    // Following has to be off during the ease, or Update and LateUpdate would write the same
    // transform as the routine.
    canFollowTarget = false;
    StartCoroutine(EaseTo(&t));
}

engine::Routine RaceCamera::EaseTo(engine::Ref<engine::Transform> t) {
    const engine::Vector3 fromPosition = transform().position();
    const engine::Quaternion fromRotation = transform().rotation();
    double elapsed = 0;
    // The target is checked again after every frame's wait, so the ease ends quietly if it goes
    // away.
    while (t) {
        elapsed += engine::Time::Current().deltaTime();
        // One second into the 2 s ease, s is 0.5 and p is 0.125 * (0.5 * (3 - 15) + 10) = 0.5.
        const float s = static_cast<float>(elapsed / EASE_TIME);
        // Smootherstep: starts and lands with no speed; both interpolations clamp at 1.
        const float p = s * s * s * (s * (6 * s - 15) + 10);
        transform().SetPosition(engine::Vector3::Slerp(fromPosition, t->position(), p));
        transform().SetRotation(engine::Quaternion::Slerp(fromRotation, t->rotation(), p));
        if (elapsed >= EASE_TIME - engine::Time::DueTolerance(EASE_TIME)) co_return;
        co_await engine::NextFrame{};
    }
}

void RaceCamera::TeleportToStart() { transform().SetPosition(startPosition); }

void RaceCamera::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("raceViewCameraPos", raceViewCameraPos).Need("targetLaneXoffset", targetLaneXoffset)
        .Need("targetLaneYOffset", targetLaneYOffset).Need("targetLaneZOffset", targetLaneZOffset);
}
