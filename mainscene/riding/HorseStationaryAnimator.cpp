#include "mainscene/riding/HorseStationaryAnimator.h"

#include "mainscene/world/HorseMovement.h"

#include "engine/anim/Animator.h"

namespace QuillmoorGames::Stallwend::MainScene {

void HorseStationaryAnimator::Start() {
    anim = GetComponent<engine::anim::Animator>();
    horseMovement = GetComponent<HorseMovement>();
}

bool HorseStationaryAnimator::CanDoTrick() const {
    const auto* movement = horseMovement.Get();
    return movement && anim && movement->CanDoStationaryAnimation();
}

void HorseStationaryAnimator::Trick(const char* trigger) {
    if (!CanDoTrick()) return;
    anim->SetTrigger(trigger);
    horseMovement->PerformingStationaryAnim();
}

void HorseStationaryAnimator::LieDownSwitch() {
    if (lyingDown)
        StandUp();
    else
        LieDown();
}

void HorseStationaryAnimator::LieDown() {
    if (!CanDoTrick()) return;
    anim->SetBool(LYING_DOWN, true);
    lyingDown = true;
    horseMovement->PerformingStationaryAnim();
}

void HorseStationaryAnimator::StandUp() {
    auto* animator = anim.Get();
    if (!animator || animator->GetBool(HorseMovement::FLYING)) return;
    const bool wasLyingDown = lyingDown;
    animator->SetBool(LYING_DOWN, false);
    lyingDown = false;
    // A stand-up before the animator reached the lie-down (both switches in one frame): the
    // horse never lies down, so no stand-up state will end the trick; it ends here.
    if (wasLyingDown && !InLieDown(*animator)) NotifyAnimationOver();
}

bool HorseStationaryAnimator::InLieDown(const engine::anim::Animator& animator) {
    const auto state = animator.GetCurrentAnimatorStateInfo(0);
    for (const char* name : LIE_DOWN_STATES)
        if (state.IsName(name)) return true;
    return false;
}

void HorseStationaryAnimator::NotifyAnimationOver() {
    if (auto* movement = horseMovement.Get()) movement->StationaryAnimFinished();
}

}
