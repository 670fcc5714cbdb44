#include "onboarding/steps/QuestsButtonFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

// The step leads to the quest log: when the log stands open already (a claim opened it), its
// work is done, and it ends at once rather than point at a button the log covers.
void QuestsButtonFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainViewGUI.Get(); view && view->QuestLogShowing()) {
        EndFrame();
        return;
    }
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
