/*
 * Adds a gradual turn to the base rig's following.
 */
#include "racing/prototype/AutoFollowCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void AutoFollowCameraRig::FollowTarget(float deltaTime) {
    engine::device::FreeLookCameraRig::FollowTarget(deltaTime);
    if (!target) return;
    // At speed 1 a 0.02 s frame closes 2% of the remaining turn.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), target->rotation(), deltaTime * turnFollowSpeed));
}
