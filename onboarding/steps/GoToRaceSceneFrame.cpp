#include "onboarding/steps/GoToRaceSceneFrame.h"

#include "core/hub/OversightModel.h"
#include "quests/log/QuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

// The message, the other go buttons switched off and the arrow come together as the log opens:
// a wait before them would leave every go button live under no word of what to tap.
void GoToRaceSceneFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    FindArrowTarget();
    Queue([this] { ShowDialogue(); });
    Queue([this] { PointArrowToTarget(); });
    StartFrameEvents();
    if (auto* hub = oversightModel.Get()) EndOn(hub->GoingToRaceScene);
}

void GoToRaceSceneFrame::FindArrowTarget() {
    auto* grid = questGrid.Get();
    if (!grid) return;
    // The rows are made while the log may be closed.
    const auto rows = grid->GetComponentsInChildren<QuillmoorGames::Stallwend::MainScene::QuestPanel>(true);
    if (auto* go = KeepOnlyGoButtonsOf(QuillmoorGames::Stallwend::QuestType::RACE, rows)) arrowTarget = go;
}

void GoToRaceSceneFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("oversightModel", oversightModel).Need("questGrid", questGrid);
}
