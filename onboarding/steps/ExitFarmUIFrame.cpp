#include "onboarding/steps/ExitFarmUIFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void ExitFarmUIFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(1.0f));
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    if (auto* view = mainViewGUI.Get()) EndOn(view->QuestLogShown());
    StartFrameEvents();
}

void ExitFarmUIFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
