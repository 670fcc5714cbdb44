/*
 * Plays random tricks on a display horse as a chain of routines: wait, draw, play, then start the
 * next wait. A flight takes over the chain until FinishFly resumes it, so one link runs at a time.
 * The first wait after enabling uses the class's own limits, later ones those given to
 * SetHorseToAnimate. Update meanwhile eases "velz" toward the value the flight sets.
 */
#include "mainscene/levelup/DisplayHorseAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <cmath>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
// The tricks by draw; a draw past them (with flight allowed) flies.
constexpr const char* kTricks[] = {"bow", "kick", "rear", "idle2", "idle3"};
constexpr int kTrickCount = static_cast<int>(std::size(kTricks));
constexpr int kWithFlightCount = 9;
}

void DisplayHorseAnimator::SetHorseToAnimate(engine::anim::Animator* horseAnim, float minWait, float maxWait,
                                             bool useFly) {
    anim = horseAnim;
    minWaitTime = minWait;
    maxWaitTime = maxWait;
    useFlyAnimation = useFly;
}

void DisplayHorseAnimator::OnEnable() {
    StartCoroutine(PlayAnimationAfterRandomWait(FIRST_MIN_WAIT_TIME, FIRST_MAX_WAIT_TIME));
}

// A routine outlives a disabled component; tricks must not.
void DisplayHorseAnimator::OnDisable() { StopAllCoroutines(); }

void DisplayHorseAnimator::Update() {
    if (useFlyAnimation) UpdateAnimatorFloat("velz", desiredVelz);
}

void DisplayHorseAnimator::UpdateAnimatorFloat(std::string_view name, float desiredValue) {
    engine::anim::Animator* animator = anim.Get();
    if (!animator) return;
    const float current = animator->GetFloat(name);
    if (current == desiredValue) return;
    // Damping only creeps toward its goal, so the last bit is set outright: 0.008 with a goal of 0
    // becomes 0, and later frames return early.
    if (std::abs(current - desiredValue) < 0.01f) {
        animator->SetFloat(name, desiredValue);
        return;
    }
    animator->SetFloat(name, desiredValue, VELZ_DAMP_TIME, static_cast<float>(engine::Time::Current().deltaTime()));
}

engine::Routine DisplayHorseAnimator::PlayAnimationAfterRandomWait(float minWait, float maxWait) {
    auto& random = runtime().GetRandom();
    co_await engine::WaitForSeconds{random.Range(minWait, maxWait)};
    // Read after the wait, so a horse set meanwhile is the one that plays. With none the chain
    // ends until the component is enabled again.
    engine::anim::Animator* animator = anim.Get();
    if (!animator) co_return;
    // Draws 0 to 4 index the tricks. With flight the bound is 9, so 5 and up fly, about four draws
    // in nine.
    const int r = random.Range(0, useFlyAnimation ? kWithFlightCount : kTrickCount);
    if (r >= kTrickCount) {
        Fly();
        co_return;
    }
    animator->SetTrigger(kTricks[r]);
    StartCoroutine(PlayAnimationAfterRandomWait(minWaitTime, maxWaitTime));
}

void DisplayHorseAnimator::Fly() {
    if (auto* animator = anim.Get()) animator->SetBool("flying", true);
    desiredVelz = FLYING_VELZ;
    StartCoroutine(FinishFly());
}

engine::Routine DisplayHorseAnimator::FinishFly() {
    co_await engine::WaitForSeconds{FLYING_TIME};
    if (auto* animator = anim.Get()) animator->SetBool("flying", false);
    desiredVelz = 0;
    StartCoroutine(PlayAnimationAfterRandomWait(minWaitTime, maxWaitTime));
}

}
