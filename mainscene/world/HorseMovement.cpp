/*
 * Moves a horse along a navigation path and keeps its animation and tilt in step with the ground.
 * The agent plans and simulates; Update measures how far the agent is ahead of the object, turns
 * that into animation values and adapts the agent's speed, and OnAnimatorMove then places the
 * object at the agent's position. MoveToPosition starts the moving state, an off-mesh link
 * switches it to a three-phase jump that returns to moving, and arrival leads through
 * ReturnToIdle. Start decides whether this copy is driven here at all.
 */
#include "mainscene/world/HorseMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"

#include <cmath>
#include <string_view>

namespace QuillmoorGames::Stallwend::MainScene {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDampTime = 0.1f;
constexpr float kSnapDifference = 0.01f;
// The ray starts above the horse's position, so that ground level with its feet still lies below
// the origin.
constexpr float kGroundRayLift = 0.5f;
constexpr float kGroundRayLength = 100.0f;

}

void HorseMovement::Start() {
    anim = GetComponent<engine::anim::Animator>();
    navAgent = GetComponent<engine::nav::NavMeshAgent>();
    if (auto* a = agent()) {
        // The agent simulates; this component places the object and tilts it.
        a->updatePosition = false;
        a->updateUpAxis = false;
        // AdjustAcceleration keeps changing the agent's value, so the original is saved here,
        // before ReturnToIdle at the end of Start writes it back.
        originalAcceleration = a->acceleration;
    }
    // A switched-off position sync marks the horse as an NPC, which is driven here even if its
    // network view belongs to someone else.
    if (auto* sync = GetComponent<engine::net::PositionSync>(); sync && !sync->enabled()) isNPC = true;
    const auto* view = GetComponent<engine::net::NetworkView>();
    drivenHere_ = !view || view->isMine() || isNPC;
    // A horse driven elsewhere must not be moved by a local agent as well, so both the agent and
    // this component are switched off.
    if (!drivenHere_) {
        if (auto* a = agent()) a->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    if (auto* animator = anim.Get()) {
        for (const auto& clip : animator->animationClips()) {
            if (clip.name.find(JUMP_CLIP_MARK) == std::string::npos) continue;
            // The three jump phases split the clip's length by fixed shares, so the movement lasts
            // as long as the animation. If several clip names contain the mark, the last one
            // counts.
            takeOffDuration = clip.length * TAKE_OFF_SHARE;
            inAirDuration = clip.length * IN_AIR_SHARE;
            landingDuration = clip.length * LANDING_SHARE;
        }
    }
    lookRotation = previousRotation = transform().rotation();
    ReturnToIdle();
}

void HorseMovement::Update() {
    if (!drivenHere_) return;
    switch (currentState) {
    case MovementState::IDLE:
    case MovementState::STATIONARY_ANIM:
        PushAnimationFloats();
        UpdateIncline();
        break;
    case MovementState::MOVING: MovingStep(); break;
    case MovementState::JUMPING: HandleJumping(); break;
    }
}

void HorseMovement::OnAnimatorMove() {
    // The animator calls every component of its object, switched off or not.
    if (!drivenHere_ || !enabled() || currentState != MovementState::MOVING) return;
    // This closes the gap between object and agent that MovingStep measures as the frame's
    // movement. Closed before the measurement, it would give a velocity of zero.
    if (auto* a = agent()) transform().SetPosition(a->nextPosition());
}

// A request during a stationary animation is dropped, not kept for later.
void HorseMovement::MoveToPosition(Vector3 location) {
    if (currentState == MovementState::STATIONARY_ANIM) return;
    auto* a = agent();
    if (!a) return;
    a->SetDestination(location);
    // A jump carries on; the horse heads for the new destination once it lands.
    if (currentState == MovementState::JUMPING) return;
    a->updateRotation = true;
    SetAnimatorBool(MOVING, true);
    currentState = MovementState::MOVING;
}

// Sets only the upper limit. AdjustSpeedCap brings the agent's speed towards it over the following
// frames, and MovingStep caps the forward animation value with it.
void HorseMovement::SetTopSpeed(MovementSpeed speed) {
    switch (speed) {
    case MovementSpeed::Walk: currentMaxVelocity = WALK_TOP_SPEED; break;
    case MovementSpeed::Trot: currentMaxVelocity = TROT_TOP_SPEED; break;
    case MovementSpeed::Canter: currentMaxVelocity = CANTER_TOP_SPEED; break;
    case MovementSpeed::Gallop: currentMaxVelocity = GALLOP_TOP_SPEED; break;
    }
}

bool HorseMovement::CanDoStationaryAnimation() const {
    const auto* animator = anim.Get();
    return currentState == MovementState::IDLE && !(animator && animator->GetBool(FLYING));
}

void HorseMovement::StationaryAnimFinished() {
    // The check keeps a late or repeated call from breaking off a move or a jump.
    if (currentState == MovementState::STATIONARY_ANIM) currentState = MovementState::IDLE;
}

// Only sends the horse to the far side. The leap itself begins in MovingStep, once the agent is on
// an off-mesh link.
void HorseMovement::JumpOverObstacle(Vector3, Vector3 jumpEnd) { MoveToPosition(jumpEnd); }

void HorseMovement::ReturnToIdle() {
    velocity = Vector2::zero;
    SetAnimatorBool(MOVING, false);
    PushAnimationFloats();
    if (auto* a = agent()) {
        a->updateRotation = false;
        a->acceleration = originalAcceleration;
        a->speed = WALK_TOP_SPEED;
    }
    currentState = MovementState::IDLE;
    // Raised last, so that a handler finds the horse idle and can send it off again at once.
    ReturnedToIdle.Raise();
}

void HorseMovement::MovingStep() {
    auto* a = agent();
    if (!a) return;
    if (a->isOnOffMeshLink()) Jump();
    // The gap is split into the horse's own right and forward directions. In a frame of 0.02 s,
    // 0.01 to the right and 0.05 ahead give 2 * 0.01 / 0.02 = 1 sideways and 2.5 forward, before
    // clamping.
    const Vector3 d = a->nextPosition() - transform().position();
    deltaPosition = Vector2(Vector3::Dot(d, transform().right()), Vector3::Dot(d, transform().forward()));
    const float dt = FrameTime();
    // In a very short frame the division would blow up small gaps, so the last velocity stays.
    if (dt > MIN_FRAME_TIME) {
        velocity.x = Mathf::Clamp(2 * deltaPosition.x / dt, -2.0f, 2.0f);
        velocity.y = Mathf::Clamp(deltaPosition.y / dt, -0.5f, currentMaxVelocity);
    }
    if (velocity.magnitude() > MIN_MOVING_DISTANCE) {
        PushAnimationFloats();
        AdjustSpeedCap(dt);
        AdjustAcceleration(dt);
    } else if (!a->pathPending() && a->remainingDistance() < MIN_MOVING_DISTANCE) {
        ReturnToIdle();
    }
    UpdateIncline();
}

void HorseMovement::AdjustSpeedCap(float dt) {
    auto* a = agent();
    if (!a || a->pathPending()) return;
    // However fast the rider asked for, the horse slows through the gaits near its goal.
    const float r = a->remainingDistance();
    float target = WALK_TOP_SPEED;
    // With gallop allowed, 7 units to go give the canter speed and 2 units give the walk. If only
    // trot is allowed, it stays the limit at 7 units too.
    if (r >= 9) target = Mathf::Min(currentMaxVelocity, GALLOP_TOP_SPEED);
    else if (r >= 6) target = Mathf::Min(currentMaxVelocity, CANTER_TOP_SPEED);
    else if (r >= 3) target = Mathf::Min(currentMaxVelocity, TROT_TOP_SPEED);
    // Covers a share of the difference equal to the frame time: from 2 towards 6 in 0.05 s gives
    // 2.2. The limit of 1 keeps a long frame from overshooting the target.
    a->speed += (target - a->speed) * Mathf::Min(dt, 1.0f);
}

void HorseMovement::AdjustAcceleration(float dt) {
    auto* a = agent();
    if (!a) return;
    const float fraction = Mathf::Min(dt, 1.0f);
    const bool nearGoal = !a->pathPending() && a->remainingDistance() < accelerateDistThreshold;
    // A fast horse, or one close to its goal, is eased towards the high acceleration, whatever its
    // angle to the path.
    if (velocity.magnitude() > accelerateVelocityThreshold || nearGoal) {
        a->acceleration += (highAcceleration - a->acceleration) * fraction;
        return;
    }
    const float angle = Vector3::Angle(transform().forward(), a->steeringTarget() - transform().position());
    // A sharp turn gets half the high acceleration, so the horse comes round without drifting.
    if (angle > 45 && angle < 90)
        a->acceleration += (highAcceleration * 0.5f - a->acceleration) * fraction;
    else
        a->acceleration = originalAcceleration;
}

void HorseMovement::PushAnimationFloats() {
    const float dt = FrameTime();
    PushFloat(VELX, velocity.x, dt);
    PushFloat(VELZ, velocity.y, dt);
}

void HorseMovement::PushFloat(const char* name, float value, float dt) {
    auto* animator = anim.Get();
    if (!animator) return;
    const float current = animator->GetFloat(name);
    if (current == value) return;
    // Damping only creeps towards its target, so the last small difference is set directly. At a
    // target of 0, a value of 0.005 becomes 0 at once, while 0.3 is damped.
    if (Mathf::Abs(current - value) < kSnapDifference)
        animator->SetFloat(name, value);
    else
        animator->SetFloat(name, value, kDampTime, dt);
}

void HorseMovement::UpdateIncline() {
    const Vector3 n = GetNormal();
    Vector3 f = transform().forward();
    f.y = 0;
    // If the flattened forward direction is nearly zero, it gives no usable heading, and the last
    // target rotation stays.
    if (f.magnitude() > 0.1f && n.magnitude() > 0.1f)
        lookRotation = Quaternion::FromToRotation(Vector3::up, n) * Quaternion::LookRotation(f, Vector3::up);
    // The limit applies per call and isn't scaled by the frame time.
    const Quaternion q = Quaternion::RotateTowards(previousRotation, lookRotation, inclineRotationPerFrame);
    const Vector3 tilt = q.eulerAngles();
    // Only pitch and roll come from the slope. The heading stays the object's own, so this doesn't
    // work against the agent's turning.
    const Quaternion applied = Quaternion::Euler(tilt.x, transform().eulerAngles().y, tilt.z);
    transform().SetRotation(applied);
    previousRotation = applied;
}

Vector3 HorseMovement::GetNormal() {
    const Vector3 origin = transform().position() + Vector3::up * kGroundRayLift;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, Vector3::down, hit, kGroundRayLength,
                                  engine::LayerMask::GetMask({"Default", "terrain"})))
        return Vector3::up;
    if (auto* terrain = hit.collider ? hit.collider->GetComponent<engine::Terrain>() : nullptr; terrain && terrain->terrainData) {
        // The terrain takes its sample point as a share of its size: 50 units into a terrain 200
        // wide is 0.25. Its interpolated normal changes smoothly, where the ray's own normal could
        // jump between triangles.
        const Vector3 size = terrain->terrainData->size();
        const Vector3 local = transform().position() - terrain->GetPosition();
        return terrain->terrainData->GetInterpolatedNormal(local.x / size.x, local.z / size.z);
    }
    return hit.normal;
}

void HorseMovement::Jump() {
    auto* a = agent();
    if (!a) return;
    currentLinkData = a->currentOffMeshLinkData();
    // The agent must neither walk on nor turn the horse while HandleJumping places it.
    a->isStopped = true;
    a->updateRotation = false;
    currentJumpTime = 0;
    preLandingTime = 0;
    currentJumpState = JumpState::TAKE_OFF;
    jumpInitialPos = transform().position();
    jumpInitialRot = transform().rotation();
    const Vector3 toEnd = currentLinkData.endPos - jumpInitialPos;
    // A link end exactly at the horse's position gives no direction to look in, so the horse keeps
    // its rotation.
    jumpDesiredRot = toEnd.sqrMagnitude() > 0 ? Quaternion::LookRotation(toEnd) : jumpInitialRot;
    SetAnimatorBool(JUMPING, true);
    currentState = MovementState::JUMPING;
}

void HorseMovement::HandleJumping() {
    const Vector3 linkEnd = currentLinkData.endPos;
    // Two clocks run here: one restarts with each phase, the other spans take-off and flight, so
    // the straight run to the link's end doesn't break between them. With 0.3 s and 0.7 s,
    // take-off ends at 0.3 of the way.
    const float s = Progress(preLandingTime, takeOffDuration + inAirDuration);
    Vector3 position = transform().position();
    switch (currentJumpState) {
    case JumpState::TAKE_OFF: {
        const float t = Progress(currentJumpTime, takeOffDuration);
        transform().SetRotation(Quaternion::Slerp(jumpInitialRot, jumpDesiredRot, t));
        position = Vector3::Lerp(jumpInitialPos, linkEnd, s);
        if (t >= 1) {
            currentJumpTime = 0;
            currentJumpState = JumpState::IN_AIR;
        }
        break;
    }
    case JumpState::IN_AIR: {
        const float t = Progress(currentJumpTime, inAirDuration);
        // The sine is 0 at both ends of the flight and 1 in the middle, so the arc adds its full
        // height halfway and joins the neighbouring phases without a step.
        position = Vector3::Lerp(jumpInitialPos, linkEnd, s) + Vector3::up * (std::sin(Mathf::PI * t) * JUMP_HEIGHT);
        if (t >= 1) {
            currentJumpTime = 0;
            currentJumpState = JumpState::LANDING;
            // Landing carries the horse one unit past the link's end, in the direction it faces.
            jumpEndPos = linkEnd + transform().forward();
        }
        break;
    }
    case JumpState::LANDING: {
        const float t = Progress(currentJumpTime, landingDuration);
        position = Vector3::Lerp(linkEnd, jumpEndPos, t);
        if (t >= 1) JumpFinished();
        break;
    }
    }
    transform().SetPosition(position);
    const double dt = engine::Time::Current().deltaTime();
    currentJumpTime += dt;
    preLandingTime += dt;
}

void HorseMovement::JumpFinished() {
    if (auto* a = agent()) {
        a->CompleteOffMeshLink();
        // Puts the agent just ahead of where the horse landed, so that the next OnAnimatorMove
        // doesn't pull it elsewhere.
        a->SetNextPosition(transform().position() + transform().forward() * 0.1f);
        a->isStopped = false;
        a->updateRotation = true;
    }
    // The tilt now starts from the rotation after the jump, not from the one before it.
    previousRotation = transform().rotation();
    SetAnimatorBool(JUMPING, false);
    currentState = MovementState::MOVING;
}

float HorseMovement::FrameTime() const { return static_cast<float>(engine::Time::Current().deltaTime()); }

// A phase is over once its time is within the frames' rounding of its duration.
float HorseMovement::Progress(double time, float duration) {
    // A phase without duration counts as finished, which also avoids dividing by zero.
    if (duration <= 0 || time >= duration - engine::Time::DueTolerance(duration)) return 1.0f;
    return Mathf::Clamp01(static_cast<float>(time / duration));
}

void HorseMovement::SetAnimatorBool(const char* name, bool value) {
    if (auto* animator = anim.Get()) animator->SetBool(name, value);
}

engine::nav::NavMeshAgent* HorseMovement::agent() const { return navAgent.Get(); }

}
