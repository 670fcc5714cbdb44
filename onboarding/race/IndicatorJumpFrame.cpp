/*
 * Guides one jump in a race: it waits for the local horse to enter a good jump window, eases game
 * time to a halt, explains, and resumes on the player's tap. StartFrame queues the whole sequence
 * behind a hold, which OnZoneEntered releases. The movement's canJump and the global time scale
 * belong to the race as well, so EndFrame resets both and OnDestroy resets the time scale.
 */
#include "onboarding/race/IndicatorJumpFrame.h"

#include "onboarding/arrow/PointingArrow.h"

#include "mainscene/follow/FollowTargetGenerator.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"
#include "racing/judge/ObstacleJumpIndicator.h"
#include "racing/manager/RaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFollowTarget.h"

#include <algorithm>

void IndicatorJumpFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    windowReached_ = false;
    auto* manager = raceManager.Get();
    auto* horse = manager ? manager->LocalRacehorse() : nullptr;
    if (horse && horse->obstacleCollisionDetector)
        ListenUntilEnd(horse->obstacleCollisionDetector->ZoneEntered, &IndicatorJumpFrame::OnZoneEntered);
    if (horse) {
        if (auto* jumpIndicator = horse->obstacleJumpIndicator.Get()) indicator = jumpIndicator->gameObject();
    }
    // No jump before the first good window, even when no window has changed yet.
    SetCanJump(false);
    // Nothing below runs until OnZoneEntered calls Release.
    Queue(HoldAction());
    // As long as the ease to zero begun just before the release, so the dialogue follows the
    // slowdown.
    Queue(Wait(timeScaleLerpTime));
    Queue([this] { ShowDialogue(); });
    Queue([this] { SetUpIndicatorArrow(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { SetCanJump(true); });
    // The tap that lets the race go on is also the jump.
    Queue([this] { WaitForTouchInput(true); });
    Queue([this] { EaseTimeScaleTo(1.0f); });
    Queue(Wait(timeScaleLerpTime));
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}

void IndicatorJumpFrame::OnZoneEntered(bool clearable) {
    // Only the first good window stops the game; after it the handler has done its part.
    if (windowReached_) return;
    if (!clearable) {
        // A bad window keeps the jump locked and leaves the hold in place for the next one.
        SetCanJump(false);
        return;
    }
    windowReached_ = true;
    EaseTimeScaleTo(0.0f);
    Release();
}

RacingScripts::RaceMovement* IndicatorJumpFrame::PlayerMovement() const {
    auto* manager = raceManager.Get();
    auto* horse = manager ? manager->LocalRacehorse() : nullptr;
    return horse ? horse->raceMovement.Get() : nullptr;
}

void IndicatorJumpFrame::SetCanJump(bool canJump) {
    if (auto* movement = PlayerMovement()) movement->canJump = canJump;
}

void IndicatorJumpFrame::EaseTimeScaleTo(float scale) {
    // With a time of zero or less the game is never slowed, and easedTime_ stays false, so there
    // is nothing to restore.
    if (timeScaleLerpTime <= 0.0f) return;
    // Two running eases would both write the time scale. The new one starts from the current
    // scale, so cutting the old one off causes no jump.
    StopCoroutine(easing_);
    easedTime_ = true;
    easing_ = StartCoroutine(EaseTimeScale(runtime().GetTime().timeScale(), scale));
}

engine::Routine IndicatorJumpFrame::EaseTimeScale(double from, double to) {
    auto& time = runtime().GetTime();
    double elapsed = 0.0;
    while (elapsed < timeScaleLerpTime) {
        // Unscaled time is needed because scaled time shrinks with the scale and would stall the
        // ease to zero. Easing from 1 to 0 over 0.5 s, 0.25 s elapsed gives 0.5; the clamp stops
        // the last frame from going below 0.
        elapsed += time.unscaledDeltaTime();
        time.SetTimeScale(from + (to - from) * std::min(1.0, elapsed / timeScaleLerpTime));
        co_await engine::NextFrame{};
    }
}

void IndicatorJumpFrame::SetUpIndicatorArrow() {
    auto* target = indicator.Get();
    if (!target) return;
    PointingArrow* arrow = SpawnWorldArrow(followTargetGenerator.Get(), target->transform(), arrowPrefab, newArrow);
    newPointingArrow = arrow;
    if (arrow) arrow->PerformHover3D(*target);
}

void IndicatorJumpFrame::RestoreTimeScale() {
    // If this step never eased, the time scale may be someone else's setting and is left alone.
    if (!easedTime_) return;
    StopCoroutine(easing_);
    runtime().GetTime().SetTimeScale(1.0);
    easedTime_ = false;
}

void IndicatorJumpFrame::EndFrame() {
    // Tested before the base class ends the step, so a second call does not repeat the cleanup.
    if (!running()) return;
    StepFrame::EndFrame();
    DestroyWorldArrow(newArrow);
    newPointingArrow = {};
    // Needed when the step ends before its queue has reached the unlock.
    SetCanJump(true);
    RestoreTimeScale();
}

void IndicatorJumpFrame::OnDestroy() {
    // The scene went while the game was held below normal speed.
    RestoreTimeScale();
    StepFrame::OnDestroy();
}

void IndicatorJumpFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("raceManager", raceManager).Need("followTargetGenerator", followTargetGenerator)
        .NeedTemplate("arrowPrefab", arrowPrefab);
}
