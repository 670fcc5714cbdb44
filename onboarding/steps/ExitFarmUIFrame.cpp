/*
 * Points the player from the notice's claim to the quest log, whose opening ends the step.
 */
#include "onboarding/steps/ExitFarmUIFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void ExitFarmUIFrame::StartFrame() {
    auto* view = mainViewGUI.Get();
    // Comes before the base start, so it happens even if the step is then not running.
    if (auto* notice = view ? view->questNotifier.Get() : nullptr) TakeClaimOf(*notice);
    StepFrame::StartFrame();
    if (!running()) return;
    QueueMessageThenArrow(1.0f);
    if (view) EndOn(view->QuestLogShown());
    StartFrameEvents();
}

void ExitFarmUIFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
