/*
 * Prices a quest goal, given as a type, a quantity and a level, in estimated time and horseshoes,
 * and can make the goal harder step by step. The constructor and IncreaseCost both go through
 * UpdateCosts. Food goals cost a unit price times the quantity, races and free runs are priced by
 * QuestCostUtility, and level goals by the upgrades the player still lacks. The costs therefore
 * reflect the player's holdings at the last pricing and do not follow later changes by themselves.
 */
#include "quests/generator/QuestCandidate.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/FoodType.h"
#include "quests/generator/QuestCostUtility.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
using DC = DifficultyCurves;
using Util = QuestCostUtility;
}

QuestCandidate::QuestCandidate(QuestType type, OversightModel& hub, const FarmCounts* farms, int quantity, int level)
    : Type(type), RequiredQuantity(quantity), RequiredLevel(level), oversightModel(&hub), farms(farms) {
    UpdateCosts();
}

void QuestCandidate::UpdateCosts() {
    // Both costs start from 0 because the chain methods below add to them.
    TimeCost = 0;
    HorseshoeCost = 0;
    const int q = RequiredQuantity;
    switch (Type) {
    case QuestType::FARM_FOOD:
    case QuestType::FEED_HORSE:
        // For food quests RequiredLevel is the food's number and indexes both tables; a number
        // that is no food leaves both costs at 0.
        if (!IsFoodType(RequiredLevel)) return;
        TimeCost = DC::FoodTypesTimes[static_cast<std::size_t>(RequiredLevel)] * static_cast<float>(q);
        HorseshoeCost = DC::FoodTypesCosts[static_cast<std::size_t>(RequiredLevel)] * q;
        return;
    case QuestType::RACE: Util::SetCostsToDoXRaces(*oversightModel, q, TimeCost, HorseshoeCost); return;
    case QuestType::FREE_RUN: Util::SetCostsToDoXFreeRuns(*oversightModel, q, TimeCost, HorseshoeCost); return;
    case QuestType::FARM_LEVEL:
        UpgradeChain(Util::FarmsOfEachLevel(farms), DC::FarmUpgradeTimes.data(), DC::FarmUpgradeCosts.data());
        return;
    case QuestType::STABLE_LEVEL:
        UpgradeChain(Util::StablesOfEachLevel(*oversightModel), DC::StableUpgradeTimes.data(),
                     DC::StableUpgradeCosts.data());
        return;
    case QuestType::HORSE_LEVEL: HorseChain(); return;
    }
}

// The items below the goal that are highest are priced first; when too few items exist at
// all, the time estimate says nothing (0).
void QuestCandidate::UpgradeChain(const std::vector<int>& counts, const float* times, const int* costs) {
    const int level = RequiredLevel;
    int need = RequiredQuantity - Util::CountValuesAtHigherLevels(counts, level, false);
    if (need <= 0) return;
    // Works downwards so that the cheapest items to finish come first. For a goal of 3 at level 4
    // with 1 already counted, need is 2; with one item at level 3 and three at level 2, it takes
    // one of each, for times[2] and times[1] + times[2].
    for (int from = level - 1; from >= 1; --from) {
        const int take = std::min(need, Util::CountValuesAtRequiredLevel(counts, from));
        float stepTime = 0;
        int stepCost = 0;
        // Entry l - 1 of the tables is the step from level l to l + 1, so the sum covers the whole
        // way from this level to the goal.
        for (int l = from; l < level; ++l) {
            stepTime += times[l - 1];
            stepCost += costs[l - 1];
        }
        TimeCost += static_cast<float>(take) * stepTime;
        HorseshoeCost += take * stepCost;
        need -= take;
        if (need <= 0) return;
    }
    TimeCost = 0;
}

// Prices a horse goal in two parts: buying the horses the player lacks, then levelling up from the
// highest level below the goal. The count vector is a local copy that the purchase step may alter,
// and its index is the level itself.
void QuestCandidate::HorseChain() {
    auto h = Util::HorsesOfEachLevel(*oversightModel);
    const int level = std::clamp(RequiredLevel, 1, Util::TOP_HORSE_LEVEL);
    const int atOrAbove = Util::CountValuesAtHigherLevels(h, level, true);
    int below = 0;
    for (int l = 1; l < level; ++l) below += h[static_cast<std::size_t>(l)];
    int need = RequiredQuantity - atOrAbove;
    // More than zero only when levelling every horse below the goal would still not be enough.
    // With 2 horses needed and 1 below the goal, 1 has to be bought.
    const int buy = need - below;
    if (buy >= 1) {
        if (auto row = DC::GetLatestUnlockedHorseCurveData(Util::PlayerLevel(*oversightModel))) {
            TimeCost += row->AddTimeDelay;
            HorseshoeCost += row->Cost;
        }
        // Bought horses join level 1, so the levels below the goal now hold as many horses as are
        // needed and the loop can price their training. Index 0 may go negative here, but the loop
        // stops at 1 and does not read it.
        h[0] -= buy;
        h[1] += buy;
        // At goal level 1 a purchase already meets the goal. No level lies below it, so below is 0
        // and the method returns before the levelling loop.
        if (level == 1) need = below;
    }
    if (need < 1) return;
    for (int from = level - 1; from >= 1; --from) {
        const int take = std::min(need, h[static_cast<std::size_t>(from)]);
        float time = 0;
        int horseshoes = 0;
        Util::SetCostsToLevelUpHorseFromXtoY(*oversightModel, from, level, time, horseshoes);
        TimeCost += static_cast<float>(take) * time;
        HorseshoeCost += take * horseshoes;
        need -= take;
        if (need <= 0) return;
    }
    TimeCost = 0;
}

// Raises the quantity until it reaches the number of items, then moves up one level and asks for
// one more than already counts there. With 4 items, a goal of 4 at level 2 becomes level 3, and if
// 1 item counts there the quantity is 2. At the top level with the full quantity the goal stays as
// it is.
void QuestCandidate::RaiseLevelGoal(int items, int topLevel, const std::vector<int>& counts, bool indexIsLevel) {
    if (RequiredQuantity < items) {
        ++RequiredQuantity;
    } else if (RequiredLevel < topLevel) {
        ++RequiredLevel;
        RequiredQuantity = Util::CountValuesAtHigherLevels(counts, RequiredLevel, indexIsLevel) + 1;
    }
}

// Makes the goal one step harder and returns the new costs minus the old ones through the two
// parameters, overwriting what they held. The old costs must be saved first, since UpdateCosts
// replaces them.
void QuestCandidate::IncreaseCost(float& timeCostDiff, int& horseshoeCostDiff) {
    const float oldTime = TimeCost;
    const int oldHorseshoes = HorseshoeCost;
    switch (Type) {
    case QuestType::FARM_LEVEL:
        RaiseLevelGoal(oversightModel->GetCurrentNumOfFarms(), Util::TOP_FARM_LEVEL, Util::FarmsOfEachLevel(farms),
                       false);
        break;
    case QuestType::STABLE_LEVEL:
        RaiseLevelGoal(Util::OwnedStables(*oversightModel), Util::TOP_STABLE_LEVEL,
                       Util::StablesOfEachLevel(*oversightModel), false);
        break;
    case QuestType::HORSE_LEVEL:
        // The limit is the number of stables, not of horses, so the goal can ask for horses still
        // to be bought, which HorseChain prices in.
        RaiseLevelGoal(Util::OwnedStables(*oversightModel), Util::TOP_HORSE_LEVEL,
                       Util::HorsesOfEachLevel(*oversightModel), true);
        break;
    case QuestType::RACE:
    case QuestType::FREE_RUN: ++RequiredQuantity; break;
    case QuestType::FARM_FOOD:
    case QuestType::FEED_HORSE:
        // Starting from 1, the quantity runs 1, 3, 5, 7 and then returns to 1 with the next food.
        // Watermelon is the last food, so from there the quantity just keeps growing by 2.
        if (RequiredQuantity >= 7 && RequiredLevel < static_cast<int>(FoodType::WATERMELON)) {
            ++RequiredLevel;
            RequiredQuantity = 1;
        } else {
            RequiredQuantity += 2;
        }
        break;
    }
    UpdateCosts();
    timeCostDiff = TimeCost - oldTime;
    horseshoeCostDiff = HorseshoeCost - oldHorseshoes;
}

}
