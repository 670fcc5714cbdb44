#include "onboarding/steps/EnableHorseViewFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

void EnableHorseViewFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainMenuGUI.Get()) view->canShowCloseUpView = true;
    EndFrame();
}
