#pragma once

#include "racing/judge/IObstacleJumpEntity.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::anim {
class Animator;
}

namespace RacingScripts {

// Pushes a race horse down its lane at its zone's speed, flies the jump arc once the jump
// animation takes off, and dips the speed for 2 s after a hit. The controller drives it on
// the client that owns the horse; a boost (the power-ups) adds to `speed` and `currentSpeed`
// and restores `previousSpeed`.
class RaceMovement : public engine::Behaviour, public IObstacleJumpEntity {
public:
    static constexpr float DEFAULT_JUMP_HEIGHT = 1.0f;
    static constexpr float DEFAULT_JUMP_TIME = 1.25f;
    static constexpr float SLOW_RECOVER_TIME = 2.0f;
    static constexpr float PEAK_SLOW_SPEED = 5.0f;

    engine::Ref<engine::anim::Animator> anim;
    float speed = 0.0f;
    float currentSpeed = 0.0f;
    float previousSpeed = 0.0f;
    float jumpHeight = DEFAULT_JUMP_HEIGHT;
    float jumpTime = DEFAULT_JUMP_TIME;
    bool isJumping = false;
    bool canMove = false;
    bool canSlowDown = true;
    bool canJump = true;
    float slowRecoverTime = SLOW_RECOVER_TIME;
    float peakSlowSpeed = PEAK_SLOW_SPEED;
    bool isSlowed = false;
    bool boosting = false;
    engine::Event<> OnJump;
    engine::Event<> JumpFinished;

    float CurrentSpeed() const { return currentSpeed; }
    bool IsJumping() const { return isJumping; }
    void SetIsJumping(bool value) { isJumping = value; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }
    bool CanSlowDown() const { return canSlowDown; }
    void SetCanSlowDown(bool value) { canSlowDown = value; }

    // The jump request (the HUD's jump touch area, the computer-driven racers): ignored while
    // jumping, stopped, slowed or with jumps disabled.
    void PerformJump();
    // Called by the jump animation's take-off event.
    void StartJumpCoroutine();
    void Move();
    void SetSpeed(float value);
    void AddAdditionalSpeed(float value);
    void ResetSpeedToPreviousSpeed();
    void SlowDown();

    float ObstacleEntitySpeed() const override { return obstacleEntitySpeed; }
    void SetObstacleEntitySpeed(float value) override { obstacleEntitySpeed = value; }
    float ObstacleEntityJumpHeight() const override { return obstacleEntityJumpHeight; }
    void SetObstacleEntityJumpHeight(float value) override { obstacleEntityJumpHeight = value; }
    float ObstacleEntityJumpTime() const override { return obstacleEntityJumpTime; }
    void SetObstacleEntityJumpTime(float value) override { obstacleEntityJumpTime = value; }
    void UpdateObstacleEntityMovementData() override;

    void Awake() override;
    void Update() override;

private:
    engine::Routine Jump();
    engine::Routine SlowDownRoutine(bool waitAFrame);

    float obstacleEntitySpeed = 0.0f;
    float obstacleEntityJumpHeight = DEFAULT_JUMP_HEIGHT;
    float obstacleEntityJumpTime = DEFAULT_JUMP_TIME;
};

}
