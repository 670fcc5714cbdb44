/*
 * Fills one row of the quest log from a quest. SetQuest keeps the quest, then writes the widgets
 * whose refs are set, with the text coming from DescriptionTerm and DescriptionParameters. Those
 * two and FoodName are static and depend on their arguments alone.
 */
#include "quests/log/QuestPanel.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/level/Quest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <array>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
// Indexed by food type, and the names become part of localization terms, so neither order nor
// spelling can change alone.
constexpr std::array<const char*, 5> kFoodNames{"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"};
}

std::string QuestPanel::FoodName(int foodType) {
    // Type 3 gives "Pumpkin"; 5 or -1 falls through to a readable placeholder such as "Food type
    // 5".
    if (foodType >= 0 && foodType < static_cast<int>(kFoodNames.size())) return kFoodNames[static_cast<std::size_t>(foodType)];
    return "Food type " + std::to_string(foodType);
}

std::string QuestPanel::DescriptionTerm(const Stallwend::Quest& quest) {
    switch (quest.Type) {
    case QuestType::FARM_LEVEL: return "Quest_UpgradeXFarmLevelX";
    case QuestType::HORSE_LEVEL: return "Quest_OwnXHorseLevelX";
    case QuestType::STABLE_LEVEL: return "Quest_UpgradeXStableLevelX";
    case QuestType::RACE: return "Quest_CompleteRace";
    case QuestType::FREE_RUN: return "Quest_CompleteFreeRun";
    // For the two food kinds RequiredLevel holds a food type, not a level: 1 gives
    // "Quest_FarmCarrot".
    case QuestType::FARM_FOOD: return "Quest_Farm" + FoodName(quest.RequiredLevel);
    case QuestType::FEED_HORSE: return "Quest_FeedHorse" + FoodName(quest.RequiredLevel);
    }
    // Reached by a value outside the listed kinds; SetQuest takes the empty term as its cue for
    // the debug text.
    return {};
}

std::vector<engine::l10n::Parameter> QuestPanel::DescriptionParameters(const Stallwend::Quest& quest) {
    std::vector<engine::l10n::Parameter> params{{"QUANTITY", std::to_string(quest.RequiredQuantity)}};
    // The other kinds get no LEVEL, since a food quest's RequiredLevel would show a food index as
    // a level.
    if (quest.Type == QuestType::FARM_LEVEL || quest.Type == QuestType::HORSE_LEVEL ||
        quest.Type == QuestType::STABLE_LEVEL)
        params.push_back({"LEVEL", std::to_string(quest.RequiredLevel)});
    return params;
}

void QuestPanel::SetQuest(std::shared_ptr<Stallwend::Quest> quest, bool claimable) {
    // The row shares ownership, which keeps q valid below. The quest must not be null, as it is
    // dereferenced at once.
    Quest = std::move(quest);
    const Stallwend::Quest& q = *Quest;
    if (auto* label = questDescription.Get()) {
        const std::string term = DescriptionTerm(q);
        if (term.empty()) {
            engine::Log::Error("QuestPanel: no description for quest kind " + std::to_string(static_cast<int>(q.Type)));
            label->SetText("Quest type " + std::to_string(static_cast<int>(q.Type)) + ", quantity " +
                           std::to_string(q.RequiredQuantity) + ", level " + std::to_string(q.RequiredLevel));
        } else if (!label->CheckIfTermExists(term)) {
            // The forms with parameters show nothing for a term the data lacks: the term itself then.
            label->SetText(term);
        } else {
            label->SetTextFromTerm(DescriptionParameters(q), term);
        }
    }
    if (auto* xp = xpReward.Get()) xp->SetText(std::to_string(q.PlayerXPReward));
    if (auto* bar = progressBar.Get())
        bar->UpdateDisplayQuick(static_cast<float>(q.Progress()), static_cast<float>(q.RequiredQuantity));
    // The two buttons get opposite states, so a row with both shows exactly one.
    if (auto* go = goButton.Get()) go->gameObject().SetActive(!claimable);
    if (auto* claim = claimButton.Get()) claim->gameObject().SetActive(claimable);
}

void QuestPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("questDescription", questDescription).Need("xpReward", xpReward)
        .Need("horseshoeReward", horseshoeReward).Need("goButton", goButton).Need("claimButton", claimButton)
        .Need("progressBar", progressBar);
}

}
