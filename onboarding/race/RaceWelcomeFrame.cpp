#include "onboarding/race/RaceWelcomeFrame.h"

#include "racing/states/StateRaceCountdown.h"

void RaceWelcomeFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(0.5f));
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { PointArrowToTarget(); });
    if (auto* countdown = countdownState.Get()) EndOn(countdown->CountdownStarted);
    StartFrameEvents();
}
