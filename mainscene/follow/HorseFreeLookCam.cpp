/*
 * Moves and turns the follow rig and turns touches into horse moves, in two styles chosen by
 * StandardNavigationEnabled. In the standard style a click sends the horse and swings the pivot
 * toward the point, and drags orbit the rig. In the other a press sends the horse, Update repeats
 * the move while the finger stays down, and the rig keeps turning to the horse's heading.
 * FollowTarget moves the rig after its target in both. Without a player horse no move is ordered
 * and the heading turn is skipped.
 */
#include "mainscene/follow/HorseFreeLookCam.h"

#include "core/labels/SettingsController.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/map/FarmPlot.h"
#include "mainscene/map/MoveMarker.h"
#include "mainscene/map/TapRay.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UIEvents.h"

namespace QuillmoorGames::Stallwend::MainScene {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

float FrameTime() { return static_cast<float>(engine::Time::Current().deltaTime()); }

bool PrimaryTouchHeld() {
    const engine::input::Input& input = engine::input::Input::Current();
    if (input.touchCount() == 0) return false;
    const auto phase = input.GetTouch(0).phase;
    return phase != engine::input::TouchPhase::Ended && phase != engine::input::TouchPhase::Canceled;
}

}

void HorseFreeLookCam::Awake() {
    for (HorseFreeLookCam* other : FindObjectsOfType<HorseFreeLookCam>())
        if (other != this) Destroy(other->gameObject());
    FreeLookCameraRig::Awake();
    layerMaskValue = layerMask;
}

void HorseFreeLookCam::SetPlayerHorse(HorseMovement* horse) { playerHorse = horse; }

void HorseFreeLookCam::OnEnable() { engine::ui::UIEvents::Current().SetFallThrough(&gameObject()); }

void HorseFreeLookCam::OnDisable() { engine::ui::UIEvents::Current().ClearFallThrough(gameObject()); }

void HorseFreeLookCam::Update() {
    const float dt = FrameTime();
    const bool standard = SettingsController::Of(runtime()).StandardNavigationEnabled();
    if (handleInput && PrimaryTouchHeld()) {
        // Orbiting needs handleInput, which drag start and end switch, and a touch still held.
        // Another player's horse can be orbited in either style, the own horse only in the
        // standard one.
        if (TargetIsAnotherPlayers() || standard)
            HandleRotationMovement();
        else if (playerHorse)
            TurnTowardHorseHeading(dt);
    } else if (!standard && playerHorse) {
        TurnTowardHorseHeading(dt);
    }
    if (movingToPoint && !standard) {
        // Runs before the release check, so the frame in which the hold ends still makes one last
        // attempt to move.
        MoveHorseToPosition();
        if (!PrimaryTouchHeld()) movingToPoint = false;
        AdjustCameraHeight(dt);
    }
}

void HorseFreeLookCam::FollowTarget(float deltaTime) {
    const engine::Transform* followed = target.Get();
    if (!followed) {
        // Raised on every call while the target is missing; this method then leaves the rig where
        // it is.
        HorseFollowTargetGone.Raise();
        return;
    }
    const bool standard = SettingsController::Of(runtime()).StandardNavigationEnabled();
    Vector3 offset;
    if (const HorseMovement* horse = playerHorse.Get()) {
        // Eases the factor so that a sudden change of speed does not jerk the rig. From 0, at
        // speed 6 with a step of 0.02 s, it becomes 0.06; settled at 1, the offset is one unit
        // ahead or half a unit behind.
        previousSpeedFollowMult =
            Mathf::Lerp(previousSpeedFollowMult, horse->GetSpeed() / FOLLOW_SPEED_SCALE, deltaTime * 3);
        // Tap navigation leads ahead of the horse; the joystick style trails behind it.
        offset = horse->transform().forward() * (previousSpeedFollowMult * (standard ? 1.0f : -0.5f));
    }
    transform().SetPosition(Vector3::Lerp(transform().position(), followed->position() + offset, followSpeed * deltaTime));
    if (!standard && playerHorse) AdjustCameraHeight(deltaTime);
}

void HorseFreeLookCam::TurnTowardHorseHeading(float dt) {
    const HorseMovement* horse = playerHorse.Get();
    if (!horse) return;
    // For a level heading the added half unit down gives a look about 27 degrees below the
    // horizon.
    const Vector3 look = horse->transform().forward() + Vector3::down * 0.5f;
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(look), dt * 3));
}

void HorseFreeLookCam::AdjustCameraHeight(float dt) {
    const HorseMovement* horse = playerHorse.Get();
    const engine::Transform* followed = target.Get();
    if (!horse || !followed) return;
    // Speed 3 gives a rise of 5; from speed 6 on it stays at 10.
    const float rise = Mathf::Clamp(horse->GetSpeed() / FOLLOW_SPEED_SCALE * MAX_CAMERA_RISE, 0.0f, MAX_CAMERA_RISE);
    const Vector3 here = transform().position();
    transform().SetPosition(Vector3::Slerp(here, Vector3(here.x, followed->position().y + rise, here.z), dt));
}

bool HorseFreeLookCam::TargetIsAnotherPlayers() const {
    const engine::Transform* followed = target.Get();
    const auto* view = followed ? followed->gameObject().GetComponent<engine::net::NetworkView>() : nullptr;
    return view && !view->isMine();
}

void HorseFreeLookCam::OnPress(bool pressed) {
    if (!pressed) return;
    // A new press ends a swing toward an earlier tap.
    StopCoroutine(swing);
    swing = {};
    if (!SettingsController::Of(runtime()).StandardNavigationEnabled()) MoveHorseToPosition();
}

void HorseFreeLookCam::OnClick() {
    canPlayTapSound = true;
    if (SettingsController::Of(runtime()).StandardNavigationEnabled()) MoveHorseToPosition();
}

void HorseFreeLookCam::MoveHorseToPosition() {
    engine::RaycastHit hit;
    if (!TapRay::Cast(MAX_RAYCAST_DIST, layerMaskValue, hit) || !hit.collider) return;
    engine::GameObject& tapped = hit.collider->gameObject();
    // Taps on horses do nothing in this view; a plot within reach opens its panel.
    if (!movingToPoint && tapped.GetComponent<HorseInteractable>()) return;
    // By default the plot must be hit closer than 12 units; a farther one is walked to like
    // ground, as is a horse or plot hit while movingToPoint is set.
    if (auto* farm = tapped.GetComponent<FarmPlot>(); farm && !movingToPoint && hit.distance < maxFarmInteractDistance) {
        farm->OnInteraction();
        return;
    }
    HorseMovement* horse = playerHorse.Get();
    if (!horse) return;
    horse->MoveToPosition(hit.point);
    if (SettingsController::Of(runtime()).StandardNavigationEnabled()) {
        StopCoroutine(swing);
        swing = StartCoroutine(SwingToward(hit.point));
    }
    if (canSpawnMoveEffect) {
        MoveMarker::Show(moveToParticleEffect, hit.point + Vector3::up * 0.1f, canPlayTapSound);
        // A held finger shows at most one marker every 0.1 s.
        if (movingToPoint) {
            canSpawnMoveEffect = false;
            StartCoroutine(AllowMoveEffectAgain());
        }
    }
    // Set last, because the checks above need the state from before this call.
    movingToPoint = true;
}

engine::Routine HorseFreeLookCam::SwingToward(Vector3 point) {
    engine::Transform* pivotTransform = pivot();
    const HorseMovement* horse = playerHorse.Get();
    if (!pivotTransform || !horse) co_return;
    const Vector3 toPoint = point - horse->transform().position();
    // A zero vector has no direction to look along, so the pivot then keeps its rotation.
    const Quaternion goal = toPoint.sqrMagnitude() > 0 ? Quaternion::LookRotation(toPoint) : pivotTransform->rotation();
    const Quaternion start = pivotTransform->rotation();
    const float startPitch = pivotTransform->eulerAngles().x;
    double elapsed = 0;
    while (elapsed < cameraLerpTime) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::Current().deltaTime();
        // Fetched again after the wait, as the pivot may be gone by then.
        engine::Transform* live = pivot();
        if (!live) co_return;
        // The clamp makes the last step land on the goal, and a cameraLerpTime of 0 skips the loop
        // and with it this division.
        const float t = Mathf::Clamp01(static_cast<float>(elapsed / cameraLerpTime));
        live->SetRotation(Quaternion::Slerp(start, goal, t));
        const Vector3 turned = live->eulerAngles();
        // Replaces the pitch of the turn with its own path to 30 degrees, keeping yaw and roll.
        // LerpAngle takes the short way round: from 350, halfway is 10, not 190.
        live->SetRotation(Quaternion::Euler(Mathf::LerpAngle(startPitch, SWING_PITCH, t), turned.y, turned.z));
    }
}

engine::Routine HorseFreeLookCam::AllowMoveEffectAgain() {
    co_await engine::WaitForSeconds{MOVE_EFFECT_INTERVAL};
    canSpawnMoveEffect = true;
}

void HorseFreeLookCam::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("moveToParticleEffect", moveToParticleEffect).Need("layerMask", layerMask != 0);
}

}
