#include "onboarding/steps/SkipGemCostFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesUI.h"
#include "ui/TimeDelayUI.h"

#include "engine/core/RequiredReferences.h"

void SkipGemCostFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    ToggleButtonActivity(false);
    if (auto* view = mainViewGUI.Get()) view->canShowStableBottomLeft = true;
    QueueMessageThenArrow(1.0f);
    if (auto* countdown = timeDelayUI.Get()) EndOn(countdown->TimeDelayFinished);
    StartFrameEvents();
}

void SkipGemCostFrame::EndFrame() {
    if (!running()) return;
    StepFrame::EndFrame();
    if (auto* view = mainViewGUI.Get()) view->ShowStablesBottomLeftGroup(uiToExclude);
}

void SkipGemCostFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("timeDelayUI", timeDelayUI).Need("mainViewGUI", mainViewGUI).Need("stablesUI", stablesUI);
}
