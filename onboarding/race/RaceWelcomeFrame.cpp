/*
 * Queues the greeting as timed actions: the message after half a second, the arrow ARROW_WAIT
 * later, while the countdown's start ends the step.
 */
#include "onboarding/race/RaceWelcomeFrame.h"

#include "racing/states/StateRaceCountdown.h"

#include "engine/core/RequiredReferences.h"

void RaceWelcomeFrame::StartFrame() {
    StepFrame::StartFrame();
    // A step that is not running after the base start queues nothing.
    if (!running()) return;
    Queue(Wait(0.5f));
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { PointArrowToTarget(); });
    if (auto* countdown = countdownState.Get()) EndOn(countdown->CountdownStarted);
    StartFrameEvents();
}

void RaceWelcomeFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("countdownState", countdownState);
}
