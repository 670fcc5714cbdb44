#include "onboarding/steps/GlobalXPButtonFrame.h"

#include "mainscene/shell/LevelProgressPanel.h"

#include "engine/core/RequiredReferences.h"

void GlobalXPButtonFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    QueueMessageThenArrow(1.0f);
    // The shop's panel may be built after the steps: found by type when not set.
    if (!playerLevelProgress) playerLevelProgress = FindObjectOfType<QuillmoorGames::Stallwend::MainScene::LevelProgressPanel>();
    if (auto* panel = playerLevelProgress.Get()) EndOn(panel->ProgressPanelShown);
    StartFrameEvents();
}

void GlobalXPButtonFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("playerLevelProgress", playerLevelProgress);
}
