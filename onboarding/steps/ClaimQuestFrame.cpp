/*
 * Guides the player to claim a quest in the log. The queue prepares the rows, then shows the
 * message and later the arrow. Two events follow in turn: QuestClaimed clears the guidance, and
 * RewardShown ends the step.
 */
#include "onboarding/steps/ClaimQuestFrame.h"

#include "onboarding/arrow/PointingArrow.h"

#include "quests/log/QuestController.h"
#include "quests/log/QuestPanel.h"
#include "quests/log/QuestsUI.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"

void ClaimQuestFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* controller = questController.Get()) {
        // The claim alone does not end the step, so the arrow and message are taken away here
        // while the reward is still to come.
        ListenUntilEnd(controller->QuestClaimed, [this] {
            if (auto* arrow = pointingArrow.Get()) arrow->Deactivate();
        });
        ListenUntilEnd(controller->QuestClaimed, [this] { CloseDialogue(); });
    }
    if (auto* ui = questsUI.Get()) EndOn(ui->RewardShown);
    Queue(Wait(1.0f));
    Queue([this] { DisableGoButtonsAndFindClaim(); });
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { PointArrowToTarget(); });
    StartFrameEvents();
}

void ClaimQuestFrame::DisableGoButtonsAndFindClaim() {
    auto* controller = questController.Get();
    if (!controller) return;
    for (auto* row : controller->GetQuestPanels()) {
        DisableWhileRunning(row->goButton.Get());
        // No break: with claim buttons active in rows 1 and 3, row 3 becomes the target. With none
        // active, the old target stays.
        if (auto* claim = row->claimButton.Get(); claim && claim->gameObject().activeSelf())
            arrowTarget = claim->gameObject();
    }
}

void ClaimQuestFrame::FindArrowTarget() { DisableGoButtonsAndFindClaim(); }

void ClaimQuestFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("questController", questController).Need("questsUI", questsUI);
}
