#include "onboarding/steps/ToggleCameraDragFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

void ToggleCameraDragFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainViewGUI.Get()) view->ToggleMobileTouchCamera(enable);
    EndFrame();
}
