/*
 * Shows the arrow first and the message after it; the queued touch wait holds back the queued end.
 */
#include "onboarding/steps/EnergyBarFrame.h"

void EnergyBarFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(1.0f));
    Queue([this] { PointArrowToTarget(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { ShowDialogue(); });
    Queue([this] { WaitForTouchInput(); });
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}
