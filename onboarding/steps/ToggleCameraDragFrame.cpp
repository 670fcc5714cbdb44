/*
 * Does its work inside StartFrame, with no queue or event. A missing view skips the camera switch,
 * but the step still ends.
 */
#include "onboarding/steps/ToggleCameraDragFrame.h"

#include "mainscene/shell/MainViewGUICallerScript.h"

#include "engine/core/RequiredReferences.h"

void ToggleCameraDragFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* view = mainViewGUI.Get()) view->ToggleMobileTouchCamera(enable);
    EndFrame();
}

void ToggleCameraDragFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGUI", mainViewGUI);
}
