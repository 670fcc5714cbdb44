#pragma once

#include "quests/level/QuestType.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

class FarmCounts;
class OversightModel;

// A quest the generator may pick, with its estimated effort: minutes of waiting (food growth,
// upgrades, deliveries) and horseshoes, worked out from the present farms, stables, horses
// and player level each time what it asks changes.
class QuestCandidate {
public:
    QuestCandidate(QuestType type, OversightModel& oversightModel, const FarmCounts* farms, int quantity, int level);

    QuestType Type;
    int RequiredQuantity;
    int RequiredLevel;
    float TimeCost = 0;
    int HorseshoeCost = 0;

    void UpdateCosts();
    // Asks for more (see the table in the source) and reports how the costs moved; a
    // candidate at its ceiling changes nothing.
    void IncreaseCost(float& timeCostDiff, int& horseshoeCostDiff);

private:
    void UpgradeChain(const std::vector<int>& counts, const float* times, const int* costs);
    void HorseChain();
    // Raises the level goal of a farm, stable or horse candidate over its item counts.
    void RaiseLevelGoal(int items, int topLevel, const std::vector<int>& counts, bool indexIsLevel);

    OversightModel* oversightModel;
    const FarmCounts* farms;
};

}
