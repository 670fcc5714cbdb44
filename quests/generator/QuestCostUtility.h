#pragma once

#include <vector>

namespace QuillmoorGames::Stallwend {

class FarmCounts;
class OversightModel;

// The counts and prices the quest generator and completer share. Counts by level come as
// arrays: farms and stables with entry k = items at level k + 1, horses with entry k =
// owned stables whose horse is at horse level k (entry 0: owned stables without a horse).
class QuestCostUtility {
public:
    QuestCostUtility() = delete;

    static constexpr int TOP_FARM_LEVEL = 5;
    static constexpr int TOP_STABLE_LEVEL = 10;
    static constexpr int TOP_HORSE_LEVEL = 53;

    static std::vector<int> FarmsOfEachLevel(const FarmCounts* farms);
    static std::vector<int> StablesOfEachLevel(const OversightModel& hub);
    static std::vector<int> HorsesOfEachLevel(const OversightModel& hub);
    static int OwnedStables(const OversightModel& hub);
    static int PlayerLevel(const OversightModel& hub);

    // Items at exactly requiredLevel, of an array whose entry k counts level k + 1.
    static int CountValuesAtRequiredLevel(const std::vector<int>& numOfEachLevel, int requiredLevel);
    // Items at requiredLevel or above; indexIsLevel says entry k counts level k (horses)
    // rather than level k + 1.
    static int CountValuesAtHigherLevels(const std::vector<int>& numOfEachLevel, int requiredLevel, bool indexIsLevel);
    // The wins at that horse level that carry a horse past it.
    static int RacesRequiredToLevelUpHorse(const OversightModel& hub, int currentHorseLevel);
    static void SetCostsToDoXRaces(const OversightModel& hub, int quantity, float& timeCost, int& horseshoeCost);
    static void SetCostsToDoXFreeRuns(const OversightModel& hub, int quantity, float& timeCost, int& horseshoeCost);
    static void SetCostsToLevelUpHorseFromXtoY(const OversightModel& hub, int startLevel, int finishLevel,
                                               float& timeCost, int& horseshoeCost);
    // The first slot whose horse stands at startLevel rises to finishLevel; nothing when none does.
    static void UpgradeHorseOfLevelToLevel(OversightModel& hub, int startLevel, int finishLevel);
};

}
