/*
 * Finishes the unclaimed quests of the current level without play. Each quest first has its goal
 * met, is then claimed, and last pays its player XP, which may start a new level. Level goals
 * become single upgrade steps worked out from a count of items per level, while races, runs and
 * food go into the quest model's counters with the auto-completed flag set, so no play events are
 * raised for them.
 */
#include "quests/generator/QuestCompleter.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/FoodType.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/stables/StablesModel.h"
#include "quests/generator/QuestCostUtility.h"
#include "quests/level/FarmCounts.h"
#include "quests/level/QuestsModel.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
using Util = QuestCostUtility;
}

void QuestCompleter::CompleteCurrentQuests() {
    const int level = oversightModel.XpAndLevelBank().PlayerLevel();
    for (const auto& quest : questsModel.GetCurrentQuests()) {
        if (oversightModel.XpAndLevelBank().PlayerLevel() != level) return;
        DoWork(*quest);
        // The claim comes before the reward: a level-up from the XP clears the claimed flags, and
        // a later claim would mark a slot of the new list.
        questsModel.ClaimQuest(quest->Index);
        oversightModel.GiveReward(0, 0, quest->PlayerXPReward, 0, 0);
    }
}

void QuestCompleter::DoWork(const Quest& quest) {
    const int q = quest.RequiredQuantity;
    const int food = quest.RequiredLevel;
    switch (quest.Type) {
    case QuestType::FARM_LEVEL:
    case QuestType::STABLE_LEVEL: UpgradeLevels(quest); return;
    case QuestType::HORSE_LEVEL: RaiseHorses(quest); return;
    case QuestType::RACE:
        for (int i = 0; i < q; ++i) questsModel.IncrementRacesCompleteCount(true, true);
        return;
    case QuestType::FREE_RUN:
        for (int i = 0; i < q; ++i) questsModel.IncrementFreeRunsCompleteCount(0, true);
        return;
    case QuestType::FARM_FOOD:
        if (!IsFoodType(food)) return;
        if (auto* bank = oversightModel.Model<FoodBank>()) bank->AddFood(food, q);
        questsModel.AddToFarmFoodCount(food, q, true);
        return;
    case QuestType::FEED_HORSE:
        if (!IsFoodType(food)) return;
        for (int i = 0; i < q; ++i) questsModel.AddToFeedCount(static_cast<FoodType>(food), true);
        return;
    }
}

// The highest items below the goal rise first, each call one level of the highest one.
void QuestCompleter::UpgradeLevels(const Quest& quest) {
    const bool farmsKind = quest.Type == QuestType::FARM_LEVEL;
    auto* farms = questsModel.Farms();
    auto* stables = oversightModel.Model<MainScene::StablesModel>();
    const auto counts = farmsKind ? Util::FarmsOfEachLevel(farms) : Util::StablesOfEachLevel(oversightModel);
    const int level = quest.RequiredLevel;
    int need = quest.RequiredQuantity - Util::CountValuesAtHigherLevels(counts, level, false);
    // With a goal of two farms at level 4 and farms at levels 1, 2 and 3, need starts at 2. The
    // level 3 farm takes one call, the level 2 farm takes two, and the level 1 farm is left alone.
    for (int from = level - 1; from >= 1 && need > 0; --from) {
        const int take = std::min(need, Util::CountValuesAtRequiredLevel(counts, from));
        for (int i = 0; i < (level - from) * take; ++i) {
            if (farmsKind && farms) farms->UpgradeFarmViaCompleter(level);
            if (!farmsKind && stables) stables->UpgradeStableViaCompleter(level);
        }
        need -= take;
    }
}

void QuestCompleter::RaiseHorses(const Quest& quest) {
    auto h = Util::HorsesOfEachLevel(oversightModel);
    // The clamp keeps the indices below inside h, whose entries run up to TOP_HORSE_LEVEL.
    const int level = std::clamp(quest.RequiredLevel, 1, Util::TOP_HORSE_LEVEL);
    int below = 0;
    for (int l = 1; l < level; ++l) below += h[static_cast<std::size_t>(l)];
    int need = quest.RequiredQuantity - Util::CountValuesAtHigherLevels(h, level, true);
    // Only what the horses below the goal cannot cover is bought. For three horses at level 2,
    // with one at level 1 and none higher, need is 3, below is 1 and two are bought; h[1] then
    // becomes 3 and the loop raises all three.
    const int buy = need - below;
    if (buy >= 1) {
        auto* stables = oversightModel.Model<MainScene::StablesModel>();
        auto row = DifficultyCurves::GetLatestUnlockedHorseCurveData(Util::PlayerLevel(oversightModel));
        for (int i = 0; i < buy && stables && row; ++i) stables->AddHorseViaCompleter(row->HorseID);
        h[0] -= buy;
        h[1] += buy;
        if (level == 1) need = below;
    }
    for (int from = level - 1; from >= 1 && need > 0; --from) {
        const int take = std::min(need, h[static_cast<std::size_t>(from)]);
        for (int i = 0; i < take; ++i) Util::UpgradeHorseOfLevelToLevel(oversightModel, from, level);
        need -= take;
    }
}

}
