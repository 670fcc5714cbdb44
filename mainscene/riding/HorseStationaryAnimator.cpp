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
    else if (lieDownWhenUp)
        SetLying(false, false);
    else
        LieDown();
}

void HorseStationaryAnimator::LieDown() {
    if (!CanDoTrick()) {
        // Still getting up: it lies down again once it stands.
        if (standingUp) SetLying(false, true);
        return;
    }
    anim->SetBool(LYING_DOWN, true);
    SetLying(true, false);
    horseMovement->PerformingStationaryAnim();
}

void HorseStationaryAnimator::StandUp() {
    auto* animator = anim.Get();
    if (!animator || animator->GetBool(HorseMovement::FLYING)) return;
    const bool wasLyingDown = lyingDown;
    animator->SetBool(LYING_DOWN, false);
    SetLying(false, false);
    if (!wasLyingDown) return;
    // A stand-up before the animator reached the lie-down (both switches in one frame): the
    // horse never lies down, so no stand-up state will end the trick; it ends here.
    if (InLieDown(*animator))
        standingUp = true;
    else
        NotifyAnimationOver();
}

void HorseStationaryAnimator::SetLying(bool lying, bool afterStandingUp) {
    const bool before = LiesOrWillLie();
    lyingDown = lying;
    lieDownWhenUp = afterStandingUp;
    if (LiesOrWillLie() != before) LyingDownChanged.Raise();
}

bool HorseStationaryAnimator::InLieDown(const engine::anim::Animator& animator) {
    const auto state = animator.GetCurrentAnimatorStateInfo(0);
    for (const char* name : LIE_DOWN_STATES)
        if (state.IsName(name)) return true;
    return false;
}

void HorseStationaryAnimator::NotifyAnimationOver() {
    if (auto* movement = horseMovement.Get()) movement->StationaryAnimFinished();
    standingUp = false;
    if (!lieDownWhenUp) return;
    LieDown();
    if (!lyingDown) SetLying(false, false);
}

}
