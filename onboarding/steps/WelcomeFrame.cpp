/*
 * Queues the greeting as a fixed sequence on the StepFrame event queue; nothing is queued if the
 * base class did not leave the step running, and StartFrameEvents comes last.
 */
#include "onboarding/steps/WelcomeFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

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

void WelcomeFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
