#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/hub/FarmLevelUp.h"
#include "core/time/TimerEventArgs.h"
#include "mainscene/farms/FarmFoodEventArgs.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The rules and stored state of the player's four farms: each farm's level (1 to 5) and
// number of usable food slots (1 to 4), the food planted in each of the sixteen slots, and
// the ends of running farm upgrades and of growing food as stored date text (empty text is
// no timer). A slot is empty (no food), growing (food and an end) or ready (food, no end).
// The hub builds it in every play scene; only the main scene's farm controller listens and
// ends its timers, so elsewhere they stay stored. A farm outside 0..3, a slot outside the
// farm's usable ones or a food outside the five changes nothing and charges nothing.
class FarmModel : public FarmLevelUp {
public:
    static constexpr int NUM_OF_FARMS = 4;
    static constexpr int MAX_SLOTS_PER_FARM = 4;
    static constexpr int NUM_OF_FOOD_SLOTS = NUM_OF_FARMS * MAX_SLOTS_PER_FARM;
    static constexpr int FARM_SLOT_EMPTY = -1;
    static constexpr int TOP_LEVEL = 5;
    static constexpr const char* FARM_LEVELS_KEY = "FarmLevels";
    static constexpr const char* FARM_SLOTS_KEY = "FarmSlots";
    static constexpr const char* FOOD_IN_SLOTS_KEY = "FoodInFarmSlots";
    static constexpr const char* FARM_UPGRADE_FINISH_TIMES = "FarmUpgradeFinishTimes";
    static constexpr const char* FARM_FOOD_FINISH_TIMES = "FarmFoodFinishTimes";

    static constexpr const char* CANT_AFFORD_UPGRADE_TERM = "InfoLabel_CantAffordFarmUpgrade";
    static constexpr const char* CANNOT_ADD_SLOT_TERM = "InfoLabel_CannotAddFarmSlot";
    static constexpr const char* CANNOT_ADD_FOOD_TERM = "InfoLabel_CannotAddFood";
    static constexpr const char* CANT_AFFORD_FOOD_TERM = "InfoLabel_CantAffordFood";

    FarmModel(OversightModel& oversightModel, engine::prefs::Stores& stores);

    // Sender: the model. A timer event comes before the change event of the same step, so
    // that what is rebuilt on the change finds its timer.
    engine::Event<FarmModel&, const IntIdEventArgs&> OnFarmChanged; // ID = farm
    engine::Event<FarmModel&, const TimerEventArgs&> OnUpgradeStarted;
    engine::Event<FarmModel&, const FarmFoodTimerEventArgs&> OnFarmFoodStarted;

    static constexpr bool IsFarm(int farmID) { return farmID >= 0 && farmID < NUM_OF_FARMS; }
    static constexpr int GetFoodSlotID(int farmID, int slotNum) { return slotNum + farmID * MAX_SLOTS_PER_FARM; }

    // 0 for a farm outside 0..3.
    int GetFarmLevel(int farmID) const;
    const std::vector<int>& GetFarmLevels() const { return farmLevels; }
    // Entry L - 1 counts the farms at level L among the farms the player has.
    std::vector<int> GetFarmsOfEachLevel() const;
    int GetNumOfSlots(int farmID) const;
    bool IsUsableSlot(int farmID, int slotNum) const;
    // 0 at the top level.
    int GetFarmLevelUpCost(int farmID) const;
    // 0 once the farm has four slots.
    int GetAddSlotCost(int farmID) const;
    std::array<int, MAX_SLOTS_PER_FARM> GetFoodSlotsForFarm(int farmID) const;
    // The food in a slot (by its id 0..15), or FARM_SLOT_EMPTY.
    int GetFoodInSlot(int foodSlotID) const;
    bool SlotHasFood(int foodSlotID) const;
    bool SlotIsFarming(int foodSlotID) const;
    bool SlotIsReady(int foodSlotID) const { return SlotHasFood(foodSlotID) && !SlotIsFarming(foodSlotID); }
    bool FarmIsUpgrading(int farmID) const;
    const std::vector<int>& GetFoodTypeCosts() const { return foodTypeCosts; }

    // Charges the next level's price and starts its timer. False for a farm at the top, one
    // already upgrading (a second start would charge again for the same level), or when the
    // horseshoes are short ("InfoLabel_CantAffordFarmUpgrade").
    bool StartUpgradingFarm(int farmID);
    void FinishFarmUpgrade(int farmID);
    // One level up, free and at once; nothing at the top.
    void UpgradeFarm(int farmID);
    // The farm with the lowest level below the top rises (the lowest number on a tie); a
    // level 4 farm whose paid upgrade runs is passed over, since rising now would leave that
    // upgrade nothing to give.
    void UpgradeFarmViaLevelUp() override;
    void UpgradeFarmViaCompleter(int requiredLevel);
    // False at four slots, or when the gems are short ("InfoLabel_CannotAddFarmSlot").
    bool AddSlotToFarm(int farmID);
    // Plants: false for a slot that holds food ("InfoLabel_CannotAddFood") or when the
    // horseshoes are short ("InfoLabel_CantAffordFood").
    bool AddFoodToSlot(int farmID, int slotNum, int foodID);
    void FinishFarmingFood(int farmID, int slotNum);
    // Empties a slot whose food is ready; false (nothing changes) for anything else.
    bool CollectFoodInSlot(int farmID, int slotNum);
    // Raises the timer event of every running upgrade and growing food, farm by farm; an end
    // whose text does not parse is raised as long past, so it ends at once.
    void CheckForExistingProgress();

private:
    float UpgradeMinutes(int level) const;
    int CurrentNumOfFarms() const;
    void ShowInfo(const char* term) const;
    void StoreLevels() const;
    void StoreFood() const;
    void StoreFoodTimes() const;
    void StoreUpgradeTimes() const;

    engine::Ref<OversightModel> oversightModel;
    engine::prefs::Stores& stores;

    std::vector<int> farmLevels;
    std::vector<int> farmSlots;
    std::vector<int> farmAddSlotCost;
    std::vector<int> foodInFarmSlots;
    std::vector<int> foodTypeCosts;
    std::vector<float> farmFoodTimes;
    std::vector<std::string> farmFoodFinishTimes;
    std::vector<int> farmLevelUpCost;
    std::vector<float> farmLevelUpTime;
    std::vector<std::string> farmUpgradeFinishTimes;
};

}
