#pragma once

#include "onboarding/steps/StepFrame.h"

#include "quests/level/QuestType.h"

namespace QuillmoorGames::Stallwend::MainScene {
class QuestController;
}

// In the open quest log: only the go button of one kind of quest stays usable and the arrow
// points at it; ends when that go action starts. Kinds other than farming, feeding and racing
// leave every button as it is and nothing ends the step.
class QuestLogFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::QuestController> questController;
    engine::Ref<engine::GameObject> questGrid;
    QuillmoorGames::Stallwend::QuestType questTypeToEnable = QuillmoorGames::Stallwend::QuestType::FARM_FOOD;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
protected:
    // The list may make its rows again while the step runs: their go buttons go off again.
    void FindArrowTarget() override;

private:
    void DisableOtherQuests();
};
