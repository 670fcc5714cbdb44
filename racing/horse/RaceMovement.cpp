/*
 * Moves the horse and shapes its jump and its slow-down. A jump has two steps: PerformJump only
 * claims the jump by setting a flag, and StartJumpCoroutine later flies the arc, which clears the
 * flag at its end. Jumps and dips run as routines that share one hump curve. Update copies the
 * current values into the fields that the obstacle judge's interface reads.
 */
#include "racing/horse/RaceMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace RacingScripts {

namespace {
// The arc's and the dip's shape: 0 at the ends, 1 half-way.
float Hump(double elapsed, double total) {
    // A quarter of the way through, p is 0.25 and the result is 4 * (0.25 - 0.0625) = 0.75.
    const float p = static_cast<float>(elapsed / total);
    return 4.0f * (p - p * p);
}
bool Reached(double elapsed, double total) { return elapsed + engine::Time::DueTolerance(total) >= total; }
}

void RaceMovement::Awake() {
    anim = GetComponent<engine::anim::Animator>();
    RegisterMethod("StartJumpCoroutine", &RaceMovement::StartJumpCoroutine);
    UpdateObstacleEntityMovementData();
}

void RaceMovement::Update() { UpdateObstacleEntityMovementData(); }

void RaceMovement::PerformJump() {
    if (isJumping || !canMove || !canJump || isSlowed) return;
    isJumping = true;
}

void RaceMovement::StartJumpCoroutine() { StartCoroutine(Jump()); }

engine::Routine RaceMovement::Jump() {
    const float takeOffY = transform().position().y;
    OnJump.Raise();
    double elapsed = 0;
    while (!Reached(elapsed, jumpTime)) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::Current().deltaTime();
        // The position is read afresh each frame and only y is replaced, so forward movement made
        // during the jump is kept.
        engine::Vector3 position = transform().position();
        position.y = engine::Mathf::Lerp(takeOffY, jumpHeight, Hump(elapsed, jumpTime));
        transform().SetPosition(position);
    }
    isJumping = false;
    JumpFinished.Raise();
}

void RaceMovement::Move() {
    const auto dt = static_cast<float>(engine::Time::Current().deltaTime());
    transform().SetPosition(transform().position() + transform().forward() * dt * currentSpeed);
}

void RaceMovement::SetSpeed(float value) {
    speed = value;
    currentSpeed = value;
    previousSpeed = value;
}

void RaceMovement::AddAdditionalSpeed(float value) {
    boosting = true;
    // previousSpeed is left alone, so boosts stack and one reset undoes them all: 10 + 5 + 5 gives
    // 20, then back to 10.
    speed += value;
    currentSpeed += value;
}

void RaceMovement::ResetSpeedToPreviousSpeed() {
    speed = previousSpeed;
    currentSpeed = previousSpeed;
    boosting = false;
}

void RaceMovement::SlowDown() {
    if (!canSlowDown) return;
    StartCoroutine(SlowDownRoutine(isSlowed));
}

engine::Routine RaceMovement::SlowDownRoutine(bool waitAFrame) {
    // A second hit during a dip starts its own dip a frame later, beside the first.
    if (waitAFrame) co_await engine::NextFrame{};
    isSlowed = true;
    double elapsed = 0;
    while (!Reached(elapsed, slowRecoverTime)) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::Current().deltaTime();
        // With speed 10 and peakSlowSpeed 5, a quarter of the way gives 10 - 5 * 0.75 = 6.25.
        // speed is read each frame, so a boost during the dip counts.
        currentSpeed = engine::Mathf::Lerp(speed, peakSlowSpeed, Hump(elapsed, slowRecoverTime));
    }
    isSlowed = false;
}

void RaceMovement::UpdateObstacleEntityMovementData() {
    obstacleEntitySpeed = currentSpeed;
    obstacleEntityJumpHeight = jumpHeight;
    obstacleEntityJumpTime = jumpTime;
}

}
