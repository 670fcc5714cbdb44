#pragma once

#include "onboarding/steps/StepFrame.h"

namespace QuillmoorGames::Stallwend::MainScene {
class QuestController;
class QuestsUI;
}

// In the quest log: every go button is off and the arrow points at the claim button of the
// last claimable row. The claim takes the message and the arrow away; the step ends when the
// reward has been shown.
class ClaimQuestFrame : public StepFrame {
public:
    engine::Ref<QuillmoorGames::Stallwend::MainScene::QuestController> questController;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::QuestsUI> questsUI;

    void StartFrame() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
protected:
    // Rows made anew before the claim: their go buttons go off and their claim button is found.
    void FindArrowTarget() override;

private:
    void DisableGoButtonsAndFindClaim();
};
