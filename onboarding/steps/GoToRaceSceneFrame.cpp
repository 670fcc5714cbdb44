#include "onboarding/steps/GoToRaceSceneFrame.h"

#include "core/hub/OversightModel.h"
#include "quests/log/QuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

void GoToRaceSceneFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(MESSAGE_WAIT));
    Queue([this] { ShowDialogue(); });
    Queue([this] {
        FindArrowTarget();
        PointArrowToTarget();
    });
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
