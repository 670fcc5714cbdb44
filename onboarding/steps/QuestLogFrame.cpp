/*
 * Narrows the open quest log to one kind of quest: after a second the other go buttons go off and
 * the message shows, and half a second later the arrow points at the button that was kept.
 * questTypeToEnable picks both the event that ends the step and the rows that stay usable.
 */
#include "onboarding/steps/QuestLogFrame.h"

#include "quests/log/QuestController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

using QuillmoorGames::Stallwend::QuestType;

void QuestLogFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    if (auto* controller = questController.Get()) {
        switch (questTypeToEnable) {
        case QuestType::FARM_FOOD: EndOn(controller->GoingToFarmAction); break;
        case QuestType::FEED_HORSE: EndOn(controller->GoingToFeedAction); break;
        case QuestType::RACE: EndOn(controller->GoingToRaceAction); break;
        default: break;
        }
    }
    Queue(Wait(1.0f));
    Queue([this] { DisableOtherQuests(); });
    Queue([this] { ShowDialogue(); });
    Queue(Wait(ARROW_WAIT));
    Queue([this] { PointArrowToTarget(); });
    StartFrameEvents();
}

// Runs from the queue and again through FindArrowTarget; repeats are harmless because
// DisableWhileRunning lists a button once. With no row of the wanted kind, arrowTarget keeps its
// earlier value.
void QuestLogFrame::DisableOtherQuests() {
    // Without this return, a kind that has no end event would still switch off the other rows' go
    // buttons.
    if (questTypeToEnable != QuestType::FARM_FOOD && questTypeToEnable != QuestType::FEED_HORSE &&
        questTypeToEnable != QuestType::RACE)
        return;
    auto* controller = questController.Get();
    if (!controller) return;
    if (auto* go = KeepOnlyGoButtonsOf(questTypeToEnable, controller->GetQuestPanels())) arrowTarget = go;
}

void QuestLogFrame::FindArrowTarget() { DisableOtherQuests(); }

void QuestLogFrame::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("questController", questController).Need("questGrid", questGrid);
}
