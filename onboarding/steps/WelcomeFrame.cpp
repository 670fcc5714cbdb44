#include "onboarding/steps/WelcomeFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

void WelcomeFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue([this] { ShowDialogue(); });
    Queue([this] { PointArrowToTarget(); });
    Queue([this] { WaitForTouchInput(); });
    Queue([this] { CloseDialogue(); });
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}
