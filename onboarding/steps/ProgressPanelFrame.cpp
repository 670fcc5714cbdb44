#include "onboarding/steps/ProgressPanelFrame.h"

#include "mainscene/shell/LevelProgressPanel.h"

#include "engine/core/RequiredReferences.h"

void ProgressPanelFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    // The shop's panel may be built after the steps: found by type when not set.
    if (!playerLevelProgress) playerLevelProgress = FindObjectOfType<QuillmoorGames::Stallwend::MainScene::LevelProgressPanel>();
    if (auto* panel = playerLevelProgress.Get()) EndOn(panel->ProgressPanelHidden);
    QueueMessageThenArrow(1.0f);
    StartFrameEvents();
}

void ProgressPanelFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("playerLevelProgress", playerLevelProgress);
}
