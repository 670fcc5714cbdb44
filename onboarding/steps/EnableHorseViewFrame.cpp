/*
 * Sets the main view's canShowCloseUpView flag, the counterpart of DisableHorseViewFrame, and ends
 * within StartFrame without queuing anything.
 */
#include "onboarding/steps/EnableHorseViewFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void EnableHorseViewFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainMenuGUI.Get()) view->canShowCloseUpView = true;
    EndFrame();
}

void EnableHorseViewFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainMenuGUI", mainMenuGUI);
}
