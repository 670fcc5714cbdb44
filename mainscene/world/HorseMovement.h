#pragma once

#include "horses/bodies/HorseWorldBehaviour.h"
#include "mainscene/world/MovementSpeed.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace engine::anim {
class Animator;
}
namespace engine::nav {
class NavMeshAgent;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Walks a main-scene horse over the navigation mesh: a destination becomes walking, trotting,
// cantering or galloping, capped near the goal, with the body tilted to the ground, and an
// off-mesh link on the way becomes a three-phase jump (take-off, flight, landing). The agent
// plans and simulates; this component places the object at the agent's next position each
// time the animator applies its motion. Only a horse driven on this device moves itself:
// the local player's own network horse and a computer-driven horse (its position sync off);
// a copy of another player's horse switches its agent and this component off, and takes its
// pose and animation from the realtime service.
class HorseMovement : public engine::Behaviour, public HorseWorldBehaviour {
public:
    enum class MovementState { IDLE = 0, MOVING = 1, JUMPING = 2, STATIONARY_ANIM = 3 };
    enum class JumpState { TAKE_OFF = 0, IN_AIR = 1, LANDING = 2 };

    static constexpr float GALLOP_TOP_SPEED = 8.5f;
    static constexpr float CANTER_TOP_SPEED = 6.0f;
    static constexpr float TROT_TOP_SPEED = 4.0f;
    static constexpr float WALK_TOP_SPEED = 1.25f;
    static constexpr float MIN_MOVING_DISTANCE = 0.1f;
    static constexpr float JUMP_HEIGHT = 1.0f;
    // The share of the "JumpMain" clip each jump phase takes.
    static constexpr float TAKE_OFF_SHARE = 0.35f;
    static constexpr float IN_AIR_SHARE = 0.55f;
    static constexpr float LANDING_SHARE = 0.1f;
    static constexpr const char* JUMP_CLIP_MARK = "JumpMain";

    // Animator parameters.
    static constexpr const char* MOVING = "moving";
    static constexpr const char* JUMPING = "jumping";
    static constexpr const char* FLYING = "flying";
    static constexpr const char* CLIMBING_OR_DESCENDING = "climbingOrDescending";
    static constexpr const char* VELX = "velx";
    static constexpr const char* VELZ = "velz";
    static constexpr const char* LIFT_OFF = "LiftOff";

    MovementState currentState = MovementState::IDLE;
    bool flying = false;
    float accelerateVelocityThreshold = 6.5f;
    float accelerateDistThreshold = 3.0f;
    float highAcceleration = 40.0f;
    float originalAcceleration = 0.0f;
    float inclineRotationPerFrame = 1.0f;
    engine::Quaternion lookRotation;
    engine::Quaternion previousRotation;
    // This frame's agent step in the horse's own frame: x to the right, y forward.
    engine::Vector2 deltaPosition;
    // x: sideways speed doubled, y: forward speed, as the animator takes them.
    engine::Vector2 velocity;
    float currentMaxVelocity = 0.0f;
    JumpState currentJumpState = JumpState::TAKE_OFF;
    engine::nav::OffMeshLinkData currentLinkData;
    engine::Vector3 jumpInitialPos;
    engine::Vector3 jumpEndPos;
    engine::Quaternion jumpInitialRot;
    engine::Quaternion jumpDesiredRot;
    float takeOffDuration = 0.0f;
    float inAirDuration = 0.0f;
    float landingDuration = 0.0f;
    // Add up frame times, so kept in double.
    double currentJumpTime = 0.0;
    double preLandingTime = 0.0;
    // Raised by every ReturnToIdle (at start and on arrival); the end of a trick raises nothing.
    engine::Event<> ReturnedToIdle;
    bool isNPC = false;
    engine::Ref<engine::nav::NavMeshAgent> navAgent;
    engine::Ref<engine::anim::Animator> anim;

    // Ignored during a trick; during a jump only the destination changes.
    void MoveToPosition(engine::Vector3 location);
    // Any value that is no gait leaves the top speed as it is.
    void SetTopSpeed(MovementSpeed speed);
    float GetSpeed() const { return velocity.y; }
    bool CanDoStationaryAnimation() const;
    void PerformingStationaryAnim() { currentState = MovementState::STATIONARY_ANIM; }
    void StationaryAnimFinished();
    // The far point of an obstacle: the path there crosses its jump.
    void JumpOverObstacle(engine::Vector3 jumpStart, engine::Vector3 jumpEnd);
    void ReturnToIdle();
    // Whether this device drives the horse (known from its start on).
    bool drivenHere() const { return drivenHere_; }

    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;
    virtual void Jump();
    virtual void JumpFinished();
    virtual void HandleJumping();
    virtual engine::Vector3 GetNormal();

protected:
    // Frame times at or below this give no speed: a step over nothing would divide by zero.
    static constexpr float MIN_FRAME_TIME = 0.00001f;

    float FrameTime() const;
    // Pushes "velx" and "velz" toward velocity: set when close, damped over 0.1 s otherwise.
    void PushAnimationFloats();
    // Tilts the body toward the ground's slope by at most inclineRotationPerFrame, keeping
    // the heading the agent steers.
    void UpdateIncline();
    void SetAnimatorBool(const char* name, bool value);
    engine::nav::NavMeshAgent* agent() const;

private:
    void MovingStep();
    void AdjustSpeedCap(float dt);
    void AdjustAcceleration(float dt);
    void PushFloat(const char* name, float value, float dt);
    // A phase's progress; a phase of no length is over at once.
    static float Progress(double time, float duration);

    bool drivenHere_ = false;
};

}
