/*
 * Queues the wait and then the arrow, with no message. The end event is tied outside the queue, so
 * an early return to the map needs no arrow first.
 */
#include "onboarding/steps/LevelUpPanelFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void LevelUpPanelFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(CELEBRATION_WAIT));
    Queue([this] { PointArrowToTarget(); });
    if (auto* view = mainViewGUI.Get()) EndOn(view->ReturnedToMainViewUI());
    StartFrameEvents();
}

void LevelUpPanelFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
