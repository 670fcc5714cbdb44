/*
 * Clears the main view's canShowCloseUpView flag and ends within StartFrame; the flag stays
 * cleared after the step, until other code sets it.
 */
#include "onboarding/steps/DisableHorseViewFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void DisableHorseViewFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainMenuGUI.Get()) view->canShowCloseUpView = false;
    EndFrame();
}

void DisableHorseViewFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainMenuGUI", mainMenuGUI);
}
