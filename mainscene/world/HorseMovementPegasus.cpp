/*
 * Takes a winged horse between ground and flight and glides it across off-mesh links. A switch
 * begins with an animator flag; on the way up the climb waits until the take-off state calls
 * LiftOff, while the way down starts at once. Update then eases the agent's base offset toward
 * currentHeight and clears switching on arrival, which is what allows the next switch. Jump fixes
 * the end point and speed that HandleJumping follows each frame until JumpFinished; out of flight,
 * these three hand over to the base class.
 */
#include "mainscene/world/HorseMovementPegasus.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace QuillmoorGames::Stallwend::MainScene {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kClimbEndDistance = 0.3f;
constexpr float kHeightReachedDistance = 0.05f;
constexpr float kLinkEndReached = 0.01f;

}

void HorseMovementPegasus::SwitchFlyingOnOff() {
    if (switching || currentState == MovementState::STATIONARY_ANIM) return;
    if (const auto* a = agent(); a && a->isOnOffMeshLink()) return;
    if (flying)
        StartSwitchToGroundMode();
    else
        StartSwitchToFlightMode();
    switching = true;
}

void HorseMovementPegasus::StartSwitchToFlightMode() { SetAnimatorBool(FLYING, true); }

void HorseMovementPegasus::LiftOff() {
    changingHeight = true;
    currentHeight = flightHeight;
    SetAnimatorBool(CLIMBING_OR_DESCENDING, true);
    if (auto* a = agent()) {
        const int wanted = engine::nav::NavMesh::GetAreaMask(FLY_OVER_AREA) | engine::nav::NavMesh::GetAreaMask(JUMP_AREA);
        // Records just the bits the mask lacks: with a mask of 0101 and 1100 wanted, 1000 is added
        // and later removed, and the shared 0100 survives the landing.
        addedAreas = wanted & ~a->areaMask;
        a->areaMask |= addedAreas;
    }
    flying = true;
}

void HorseMovementPegasus::StartSwitchToGroundMode() {
    SetAnimatorBool(FLYING, false);
    currentHeight = 0;
    changingHeight = true;
    SetAnimatorBool(CLIMBING_OR_DESCENDING, true);
    // Only what lift-off added goes: the areas the horse had on the ground (its link jumps)
    // stay in its mask.
    if (auto* a = agent()) a->areaMask &= ~addedAreas;
    addedAreas = 0;
    flying = false;
}

void HorseMovementPegasus::Update() {
    auto* a = agent();
    if (drivenHere() && isPegasus && changingHeight && a) {
        const float before = a->baseOffset;
        const float dt = FrameTime();
        // Covers the frame's share of the remaining height, so the climb slows toward its end:
        // from 0 to 4 with a 0.02 s frame the first step is 0.08. Such steps never quite arrive,
        // hence the snap below 0.05.
        a->baseOffset = before + (currentHeight - before) * dt;
        const float d = Mathf::Abs(a->baseOffset - currentHeight);
        if (d < kClimbEndDistance) {
            SetAnimatorBool(CLIMBING_OR_DESCENDING, false);
            if (d < kHeightReachedDistance) {
                a->baseOffset = currentHeight;
                changingHeight = false;
                switching = false;
            }
        }
        // The offset is in the horse's local scale, so at a scale of 0.5 a rise of 0.08 moves the
        // object by 0.04. The snap above is included in the difference.
        transform().SetPosition(transform().position() +
                                Vector3::up * ((a->baseOffset - before) * transform().lossyScale().y));
    }
    HorseMovement::Update();
}

void HorseMovementPegasus::Jump() {
    if (!InFlight()) {
        HorseMovement::Jump();
        return;
    }
    auto* a = agent();
    if (!a) return;
    a->isStopped = true;
    a->updateRotation = false;
    // The floor keeps a horse that reaches the link at a standstill moving; at speed 0 the glide
    // would never end.
    jumpSpeed = Mathf::Max(a->velocity().magnitude(), MIN_JUMP_SPEED);
    currentLinkData = a->currentOffMeshLinkData();
    jumpEndPos = currentLinkData.endPos + Vector3::up * (currentHeight * transform().lossyScale().y);
    const Vector3 toEnd = jumpEndPos - transform().position();
    jumpDesiredRot = toEnd.sqrMagnitude() > 0 ? Quaternion::LookRotation(toEnd) : transform().rotation();
    currentState = MovementState::JUMPING;
}

void HorseMovementPegasus::HandleJumping() {
    if (!InFlight()) {
        HorseMovement::HandleJumping();
        return;
    }
    const float dt = FrameTime();
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), jumpDesiredRot, inclineRotationPerFrame));
    const Vector3 from = transform().position();
    // MoveTowards stops exactly on the end point when less than a step remains, so the distance
    // test below is sure to pass.
    const Vector3 to = Vector3::MoveTowards(from, jumpEndPos, jumpSpeed * dt);
    const Vector3 step = to - from;
    if (dt > MIN_FRAME_TIME)
        velocity = Vector2(2 * Vector3::Dot(step, transform().right()) / dt, Vector3::Dot(step, transform().forward()) / dt);
    PushAnimationFloats();
    transform().SetPosition(to);
    if (Vector3::Distance(to, jumpEndPos) < kLinkEndReached) JumpFinished();
}

void HorseMovementPegasus::JumpFinished() {
    if (!InFlight()) {
        HorseMovement::JumpFinished();
        return;
    }
    previousRotation = transform().rotation();
    if (auto* a = agent()) {
        a->CompleteOffMeshLink();
        a->SetNextPosition(transform().position() + transform().forward() * 0.1f);
        // Gives back the movement and steering that Jump took from the agent.
        a->isStopped = false;
        a->updateRotation = true;
    }
    currentState = MovementState::MOVING;
}

Vector3 HorseMovementPegasus::GetNormal() { return InFlight() ? Vector3::up : HorseMovement::GetNormal(); }

}
