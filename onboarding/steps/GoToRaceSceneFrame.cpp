#include "onboarding/steps/GoToRaceSceneFrame.h"

#include "core/hub/OversightModel.h"
#include "quests/level/Quest.h"
#include "quests/log/QuestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

void GoToRaceSceneFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(MESSAGE_WAIT));
    Queue([this] { ShowDialogue(); });
    Queue([this] {
        FindRaceGoButton();
        PointArrowToTarget();
    });
    StartFrameEvents();
    if (auto* hub = oversightModel.Get()) EndOn(hub->GoingToRaceScene);
}

void GoToRaceSceneFrame::FindRaceGoButton() {
    auto* grid = questGrid.Get();
    if (!grid) return;
    // The rows are made while the log may be closed.
    for (auto* row : grid->GetComponentsInChildren<QuillmoorGames::Stallwend::MainScene::QuestPanel>(true))
        if (row->Quest && row->Quest->Type == QuillmoorGames::Stallwend::QuestType::RACE)
            if (auto* go = row->goButton.Get()) arrowTarget = go->gameObject();
}
