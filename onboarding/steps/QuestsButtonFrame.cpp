#include "onboarding/steps/QuestsButtonFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void QuestsButtonFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(0.5f));
    Queue([this] {
        if (auto* view = mainViewGUI.Get()) view->ShowBottomLeftGroup(moveInUIToExclude);
    });
    Queue(Wait(0.5f));
    Queue([this] { PointArrowToTarget(); });
    Queue(Wait(1.0f));
    Queue([this] { ShowDialogue(); });
    if (auto* view = mainViewGUI.Get()) EndOn(view->QuestLogShown());
    StartFrameEvents();
}

void QuestsButtonFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
