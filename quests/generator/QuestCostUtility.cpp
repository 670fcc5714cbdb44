/*
 * Turns the hub's farms, stables, horses and player level into counts by level and into estimated
 * time and horseshoes. Race, free run and horse level prices all rest on one calculation: the food
 * needed to reach a given energy, multiplied by the number of runs. A missing farm or stables
 * model counts as owning nothing. The pricing methods overwrite their two output arguments, and
 * only the horse upgrade changes game state.
 */
#include "quests/generator/QuestCostUtility.h"

#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/feeding/FoodPropertyHolder.h"
#include "mainscene/stables/StablesModel.h"
#include "quests/level/FarmCounts.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
using DC = DifficultyCurves;

// Keeps a player level inside a table: levels past its end use the last entry, negative ones the
// first.
int LevelIndex(int level, std::size_t size) { return std::clamp(level, 0, static_cast<int>(size) - 1); }

// Each run is priced as one refill from food, so the cost grows in proportion to quantity.
void RefillCosts(int energy, int quantity, float& timeCost, int& horseshoeCost) {
    float time = 0;
    int horseshoes = 0;
    FoodPropertyHolder::FoodCostsToReachEnergy(energy, time, horseshoes);
    timeCost = time * static_cast<float>(quantity);
    horseshoeCost = horseshoes * quantity;
}

MainScene::StablesModel* Stables(const OversightModel& hub) { return hub.Model<MainScene::StablesModel>(); }
}

std::vector<int> QuestCostUtility::FarmsOfEachLevel(const FarmCounts* farms) {
    auto counts = farms ? farms->GetFarmsOfEachLevel() : std::vector<int>{};
    return PadArray(std::move(counts), TOP_FARM_LEVEL, 0);
}

std::vector<int> QuestCostUtility::StablesOfEachLevel(const OversightModel& hub) {
    auto* stables = Stables(hub);
    return PadArray(stables ? stables->GetStablesOfEachLevel() : std::vector<int>{}, TOP_STABLE_LEVEL, 0);
}

std::vector<int> QuestCostUtility::HorsesOfEachLevel(const OversightModel& hub) {
    auto* stables = Stables(hub);
    // One entry more than the top level, because entry 0 is taken by stables without a horse.
    return PadArray(stables ? stables->GetHorsesOfEachLevel() : std::vector<int>{}, TOP_HORSE_LEVEL + 1, 0);
}

int QuestCostUtility::OwnedStables(const OversightModel& hub) {
    auto* stables = Stables(hub);
    return stables ? stables->GetOwnedStablesCount() : 0;
}

int QuestCostUtility::PlayerLevel(const OversightModel& hub) { return hub.XpAndLevelBank().PlayerLevel(); }

int QuestCostUtility::CountValuesAtRequiredLevel(const std::vector<int>& numOfEachLevel, int requiredLevel) {
    const int index = requiredLevel - 1;
    if (index < 0 || index >= static_cast<int>(numOfEachLevel.size())) return 0;
    return numOfEachLevel[static_cast<std::size_t>(index)];
}

int QuestCostUtility::CountValuesAtHigherLevels(const std::vector<int>& numOfEachLevel, int requiredLevel,
                                                bool indexIsLevel) {
    int count = 0;
    for (std::size_t i = 0; i < numOfEachLevel.size(); ++i) {
        const int level = indexIsLevel ? static_cast<int>(i) : static_cast<int>(i) + 1;
        if (level >= requiredLevel) count += numOfEachLevel[i];
    }
    return count;
}

int QuestCostUtility::RacesRequiredToLevelUpHorse(const OversightModel&, int currentHorseLevel) {
    const auto& bounds = DC::HorseXPandLevelCurve;
    // The top level has no next bound to reach, so it needs no races; the check also keeps both
    // bounds in range.
    if (currentHorseLevel < 1 || currentHorseLevel >= static_cast<int>(bounds.size())) return 0;
    const auto l = static_cast<std::size_t>(currentHorseLevel);
    const int gain = DC::XPGainPerRace[l];
    if (gain == 0) return 0;
    // Rounds the division up: a gap of 100 XP at 30 a race gives 99 / 30 + 1 = 4, and a gap of 90
    // gives 89 / 30 + 1 = 3.
    return (bounds[l] - bounds[l - 1] - 1) / gain + 1;
}

void QuestCostUtility::SetCostsToDoXRaces(const OversightModel& hub, int quantity, float& timeCost, int& horseshoeCost) {
    const auto& table = DC::RequiredEnergyToRace;
    RefillCosts(table[static_cast<std::size_t>(LevelIndex(PlayerLevel(hub), table.size()))], quantity, timeCost,
                horseshoeCost);
}

void QuestCostUtility::SetCostsToDoXFreeRuns(const OversightModel& hub, int quantity, float& timeCost,
                                             int& horseshoeCost) {
    // A free run is priced at the maximum energy for the player level, where a race uses its own
    // required energy.
    const auto& table = DC::MaxEnergyPerPlayerLevel;
    RefillCosts(table[static_cast<std::size_t>(LevelIndex(PlayerLevel(hub), table.size()))], quantity, timeCost,
                horseshoeCost);
}

void QuestCostUtility::SetCostsToLevelUpHorseFromXtoY(const OversightModel& hub, int startLevel, int finishLevel,
                                                      float& timeCost, int& horseshoeCost) {
    timeCost = 0;
    horseshoeCost = 0;
    // Going from 2 to 4 adds the races of level 2 and of level 3, both priced at the present
    // player level. A finishLevel at or below startLevel costs nothing.
    for (int level = startLevel; level < finishLevel; ++level) {
        float time = 0;
        int horseshoes = 0;
        SetCostsToDoXRaces(hub, RacesRequiredToLevelUpHorse(hub, level), time, horseshoes);
        timeCost += time;
        horseshoeCost += horseshoes;
    }
}

void QuestCostUtility::UpgradeHorseOfLevelToLevel(OversightModel& hub, int startLevel, int finishLevel) {
    auto* stables = Stables(hub);
    if (!stables) return;
    auto& bank = hub.XpAndLevelBank();
    for (int slot = 0; slot < MAX_STABLE_SLOTS; ++slot) {
        const int level = stables->GetHorseInStable(slot) == MainScene::StablesModel::STABLE_EMPTY
                              ? 0
                              : bank.CalcHorseLevel(slot);
        if (level != startLevel) continue;
        for (int i = startLevel; i < finishLevel; ++i) bank.IncreaseHorseLevel(slot);
        // Stops after one horse. Once raised it no longer stands at startLevel, so a repeated call
        // takes the next matching slot.
        return;
    }
}

}
