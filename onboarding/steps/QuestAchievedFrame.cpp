#include "onboarding/steps/QuestAchievedFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/QuestAchievedNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

void QuestAchievedFrame::StartFrame() {
    // The notice the shell made for this scene; without one the arrow has no target.
    auto* view = mainMenuGUI.Get();
    if (auto* notice = view ? view->questNotifier.Get() : nullptr) TakeClaimOf(*notice);
    StepFrame::StartFrame();
    if (!running()) return;
    if (view) EndOn(view->QuestLogShown());
    QueueMessageThenArrow(dialogWaitTime);
    StartFrameEvents();
}

void QuestAchievedFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainMenuGUI", mainMenuGUI);
}
