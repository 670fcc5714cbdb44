#pragma once

#include "core/tables/FoodType.h"
#include "engine/math/Vector3.h"

#include <optional>

// What the hub and the core components ask of the subsystems built on top of the core. Each
// later part implements its interface: the UI layer's collect flights, the main view's shop,
// the stables, farm, quest and timed-event models, and the shop controller.
namespace QuillmoorGames::Stallwend {

// The scene's collect flights (found by type).
class CollectFlights {
public:
    virtual ~CollectFlights() = default;
    virtual void AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                              int numGlobalXP) = 0;
    virtual void AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                             int numGlobalXP, engine::Vector3 worldPos) = 0;
};

// The main view's shop and prize screen (found by type; none outside the main scene).
class MainViewShop {
public:
    virtual ~MainViewShop() = default;
    virtual void ShowGemIAP() = 0;
    virtual void ShowHorseshoeIAP() = 0;
    virtual void ShowPrizeUI() = 0;
};

// The stables controller on the hub's object.
class StablesRefresher {
public:
    virtual ~StablesRefresher() = default;
    virtual void RefreshStables() = 0;
};

// The shop controller on the hub's object: its grids are rebuilt when the shop opens next.
class ShopGridFlags {
public:
    virtual ~ShopGridFlags() = default;
    virtual void SetNormalPanelsRequireUpdating() = 0;
    virtual void SetVipGridRequiresUpdating() = 0;
};

// The stables model's and the farm model's upgrade on a level-up.
class StablesLevelUp {
public:
    virtual ~StablesLevelUp() = default;
    virtual void UpgradeStableViaLevelUp() = 0;
};
class FarmLevelUp {
public:
    virtual ~FarmLevelUp() = default;
    virtual void UpgradeFarmViaLevelUp() = 0;
};

// The timed event model's current stage, so that level-up horseshoes are kept out of a stage
// that collects horseshoes.
class TimedEventStageGate {
public:
    virtual ~TimedEventStageGate() = default;
    // The level requirement of the current stage; none when no stage runs.
    virtual std::optional<int> CurrentStageLevelRequirement() const = 0;
    virtual void SetIgnoreHorseshoeReward(bool ignore) = 0;
};

// The quests' counts of runs, as the balancing readout reports its simulated ones.
class QuestRunCounter {
public:
    virtual ~QuestRunCounter() = default;
    virtual void IncrementFreeRunsCompleteCount(int distance, bool autoCompleted) = 0;
    virtual void IncrementRacesCompleteCount(bool won, bool autoCompleted) = 0;
};

// The food stock, as the collect flights credit it.
class FoodStock {
public:
    virtual ~FoodStock() = default;
    virtual void AddFood(FoodType foodType, int num) = 0;
};

}
