#include "onboarding/steps/DisableHorseViewFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

void DisableHorseViewFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainMenuGUI.Get()) view->canShowCloseUpView = false;
    EndFrame();
}
