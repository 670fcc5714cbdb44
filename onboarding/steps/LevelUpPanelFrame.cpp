#include "onboarding/steps/LevelUpPanelFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

void LevelUpPanelFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(CELEBRATION_WAIT));
    Queue([this] { PointArrowToTarget(); });
    if (auto* view = mainViewGUI.Get()) EndOn(view->ReturnedToMainViewUI());
    StartFrameEvents();
}
