#include "onboarding/steps/FirstHorseClaimedFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void FirstHorseClaimedFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    QueueMessageThenArrow(1.0f);
    if (auto* view = mainViewGUI.Get()) EndOn(view->ReturnedToMainViewUI());
    StartFrameEvents();
}

void FirstHorseClaimedFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
