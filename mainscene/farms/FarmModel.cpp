/*
 * Holds the level, slots, food and finish times of the farms, and writes the array concerned back
 * to the store when one changes. A paid action checks its conditions, takes the payment, stores
 * the result and only then raises its events, so listeners read the new state. A finish time that
 * is not empty marks an upgrade or a food as running. Nothing here watches the clock: the owner of
 * the timers has to call FinishFarmUpgrade or FinishFarmingFood when one ends, and
 * CheckForExistingProgress announces stored timers again after a load.
 */
#include "mainscene/farms/FarmModel.h"

#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/hub/StableSlots.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/FoodType.h"
#include "core/time/TimeProvider.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

using DC = DifficultyCurves;

namespace {

constexpr std::size_t kFarms = FarmModel::NUM_OF_FARMS;
constexpr std::size_t kFoodSlots = FarmModel::NUM_OF_FOOD_SLOTS;
// Default-built and so empty, which SlotIsFarming and FarmIsUpgrading read as no timer running.
const std::string kNoTimer;

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// A stored end that cannot be read counts as due, so that what was paid for is not held
// back by a damaged date.
engine::DateTime FinishOf(const std::string& text) {
    return engine::DateText::FromStorage(text).value_or(engine::DateTime::MinValue);
}

}

FarmModel::FarmModel(OversightModel& hub, engine::prefs::Stores& stores) : oversightModel(&hub), stores(stores) {
    auto& arrays = stores.Arrays();
    // Read onto what the tables allow: a damaged store must not index past them.
    farmLevels = PadArray(arrays.GetIntArray(FARM_LEVELS_KEY, 1, NUM_OF_FARMS), kFarms, 1);
    // Costs and times are looked up at level - 1, so a level below 1 would index before the start
    // of those tables.
    for (int& level : farmLevels) level = std::clamp(level, 1, TOP_LEVEL);
    farmSlots = PadArray(arrays.GetIntArray(FARM_SLOTS_KEY, 1, NUM_OF_FARMS), kFarms, 1);
    for (int& slots : farmSlots) slots = std::clamp(slots, 1, MAX_SLOTS_PER_FARM);
    farmAddSlotCost.assign(DC::FarmAddSlotCosts.begin(), DC::FarmAddSlotCosts.end());
    foodInFarmSlots =
        PadArray(arrays.GetIntArray(FOOD_IN_SLOTS_KEY, FARM_SLOT_EMPTY, NUM_OF_FOOD_SLOTS), kFoodSlots, FARM_SLOT_EMPTY);
    // Food ids index the cost and time tables, so an unknown id becomes an empty slot. Its finish
    // time is left alone, which is why CheckForExistingProgress asks for both food and a time.
    for (int& food : foodInFarmSlots)
        if (!IsFoodType(food)) food = FARM_SLOT_EMPTY;
    foodTypeCosts.assign(DC::FoodTypesCosts.begin(), DC::FoodTypesCosts.end());
    farmFoodTimes.assign(DC::FoodTypesTimes.begin(), DC::FoodTypesTimes.end());
    farmFoodFinishTimes =
        PadArray(arrays.GetStringArray(FARM_FOOD_FINISH_TIMES, "", NUM_OF_FOOD_SLOTS), kFoodSlots, kNoTimer);
    farmLevelUpCost.assign(DC::FarmUpgradeCosts.begin(), DC::FarmUpgradeCosts.end());
    farmLevelUpTime.assign(DC::FarmUpgradeTimes.begin(), DC::FarmUpgradeTimes.end());
    farmUpgradeFinishTimes =
        PadArray(arrays.GetStringArray(FARM_UPGRADE_FINISH_TIMES, "", NUM_OF_FARMS), kFarms, kNoTimer);
}

// --- queries ---

int FarmModel::GetFarmLevel(int farmID) const { return IsFarm(farmID) ? farmLevels[At(farmID)] : 0; }

// Counts only the farms the player has now, with level 1 at index 0: levels 1, 2 and 1 give 2 at
// index 0 and 1 at index 1. The cap at NUM_OF_FARMS keeps a larger number from the hub inside the
// array.
std::vector<int> FarmModel::GetFarmsOfEachLevel() const {
    std::vector<int> counts(static_cast<std::size_t>(TOP_LEVEL), 0);
    const int farms = std::min(CurrentNumOfFarms(), NUM_OF_FARMS);
    for (int f = 0; f < farms; ++f) ++counts[At(farmLevels[At(f)] - 1)];
    return counts;
}

int FarmModel::GetNumOfSlots(int farmID) const { return IsFarm(farmID) ? farmSlots[At(farmID)] : 0; }

bool FarmModel::IsUsableSlot(int farmID, int slotNum) const {
    return IsFarm(farmID) && slotNum >= 0 && slotNum < farmSlots[At(farmID)];
}

// The cost of going from the present level to the next, so level 1 reads entry 0. An unknown farm
// or one at the top level gives 0, which means no upgrade, not a free one.
int FarmModel::GetFarmLevelUpCost(int farmID) const {
    const int level = GetFarmLevel(farmID);
    if (level < 1 || level >= TOP_LEVEL) return 0;
    return farmLevelUpCost[At(level - 1)];
}

int FarmModel::GetAddSlotCost(int farmID) const {
    const int slots = GetNumOfSlots(farmID);
    if (slots < 1 || slots >= MAX_SLOTS_PER_FARM) return 0;
    // Indexed by the slots already owned, not by slots - 1: a farm with 1 slot pays entry 1 for
    // its second. AddSlotToFarm charges from the same entry.
    return farmAddSlotCost[At(slots)];
}

// Has an entry for each possible slot, bought or not; an unknown farm reads as all empty.
std::array<int, FarmModel::MAX_SLOTS_PER_FARM> FarmModel::GetFoodSlotsForFarm(int farmID) const {
    std::array<int, MAX_SLOTS_PER_FARM> food{};
    for (int s = 0; s < MAX_SLOTS_PER_FARM; ++s)
        food[At(s)] = IsFarm(farmID) ? foodInFarmSlots[At(GetFoodSlotID(farmID, s))] : FARM_SLOT_EMPTY;
    return food;
}

int FarmModel::GetFoodInSlot(int foodSlotID) const {
    return foodSlotID >= 0 && foodSlotID < NUM_OF_FOOD_SLOTS ? foodInFarmSlots[At(foodSlotID)] : FARM_SLOT_EMPTY;
}

bool FarmModel::SlotHasFood(int foodSlotID) const { return GetFoodInSlot(foodSlotID) != FARM_SLOT_EMPTY; }

// Stays true after the food is due, until FinishFarmingFood clears the time.
bool FarmModel::SlotIsFarming(int foodSlotID) const {
    return foodSlotID >= 0 && foodSlotID < NUM_OF_FOOD_SLOTS && !farmFoodFinishTimes[At(foodSlotID)].empty();
}

bool FarmModel::FarmIsUpgrading(int farmID) const {
    return IsFarm(farmID) && !farmUpgradeFinishTimes[At(farmID)].empty();
}

// --- upgrades ---

bool FarmModel::StartUpgradingFarm(int farmID) {
    const int level = GetFarmLevel(farmID);
    if (level < 1 || level >= TOP_LEVEL || FarmIsUpgrading(farmID)) return false;
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    // Payment comes last among the checks, so a refusal for any other reason costs nothing.
    if (!hub->UseHorseshoes(farmLevelUpCost[At(level - 1)])) {
        ShowInfo(CANT_AFFORD_UPGRADE_TERM);
        return false;
    }
    const float minutes = UpgradeMinutes(level);
    // The end is stored as a point in time, not as minutes left, so the upgrade goes on while the
    // game is closed.
    const engine::DateTime finish = TimeProvider::Now().AddMinutes(minutes);
    farmUpgradeFinishTimes[At(farmID)] = engine::DateText::ToStorage(finish);
    StoreUpgradeTimes();
    const TimerEventArgs args(farmID, finish, minutes);
    OnUpgradeStarted.Raise(*this, args);
    OnFarmChanged.Raise(*this, args);
    return true;
}

// Does not compare the time with the clock; the caller decides that the upgrade is over. The
// finish time is cleared before the level rises, so listeners to OnFarmChanged no longer see the
// farm as upgrading. Quests are checked last, against the new level.
void FarmModel::FinishFarmUpgrade(int farmID) {
    if (!IsFarm(farmID)) return;
    farmUpgradeFinishTimes[At(farmID)].clear();
    StoreUpgradeTimes();
    UpgradeFarm(farmID);
    if (OversightModel* hub = oversightModel.Get())
        if (auto* quests = hub->Model<QuestProgressCheck>()) quests->CheckCurrentQuests();
}

// The single step up shared by the timed upgrade and the two free ones below. It takes no payment
// and leaves a running timer alone; at the top level it does nothing and raises no event.
void FarmModel::UpgradeFarm(int farmID) {
    if (!IsFarm(farmID) || farmLevels[At(farmID)] >= TOP_LEVEL) return;
    ++farmLevels[At(farmID)];
    StoreLevels();
    OnFarmChanged.Raise(*this, IntIdEventArgs(farmID));
}

// Gives a free level to the lowest farm, the first one on a tie: levels 2, 1, 1 with no upgrade
// running raise farm 1.
void FarmModel::UpgradeFarmViaLevelUp() {
    int chosen = -1;
    const int farms = std::min(CurrentNumOfFarms(), NUM_OF_FARMS);
    for (int f = 0; f < farms; ++f) {
        const int level = farmLevels[At(f)];
        // A farm one level below the top with an upgrade running is passed over, because the free
        // level would leave the paid upgrade nothing to raise.
        if (level >= TOP_LEVEL || (level == TOP_LEVEL - 1 && FarmIsUpgrading(f))) continue;
        if (chosen < 0 || level < farmLevels[At(chosen)]) chosen = f;
    }
    if (chosen >= 0) UpgradeFarm(chosen);
}

// Picks the farm closest below the required level, the opposite choice to UpgradeFarmViaLevelUp:
// with levels 1, 3, 2, 1 and 3 required, farm 2 goes up to 3. One call adds one level, so a farm
// further below needs more calls.
void FarmModel::UpgradeFarmViaCompleter(int requiredLevel) {
    int chosen = -1;
    for (int f = 0; f < NUM_OF_FARMS; ++f) {
        const int level = farmLevels[At(f)];
        if (level < requiredLevel && (chosen < 0 || level > farmLevels[At(chosen)])) chosen = f;
    }
    if (chosen >= 0) UpgradeFarm(chosen);
}

// --- slots and food ---

bool FarmModel::AddSlotToFarm(int farmID) {
    if (!IsFarm(farmID)) return false;
    const int slots = farmSlots[At(farmID)];
    if (slots >= MAX_SLOTS_PER_FARM) return false;
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    if (!hub->UseGems(farmAddSlotCost[At(slots)])) {
        ShowInfo(CANNOT_ADD_SLOT_TERM);
        return false;
    }
    ++farmSlots[At(farmID)];
    stores.Arrays().SetIntArray(FARM_SLOTS_KEY, farmSlots);
    OnFarmChanged.Raise(*this, IntIdEventArgs(farmID));
    return true;
}

bool FarmModel::AddFoodToSlot(int farmID, int slotNum, int foodID) {
    if (!IsUsableSlot(farmID, slotNum) || !IsFoodType(foodID)) return false;
    const int i = GetFoodSlotID(farmID, slotNum);
    // Refuses ready food waiting to be collected as well as food still growing.
    if (SlotHasFood(i)) {
        ShowInfo(CANNOT_ADD_FOOD_TERM);
        return false;
    }
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    if (!hub->UseHorseshoes(foodTypeCosts[At(foodID)])) {
        ShowInfo(CANT_AFFORD_FOOD_TERM);
        return false;
    }
    const float minutes = farmFoodTimes[At(foodID)];
    const engine::DateTime finish = TimeProvider::Now().AddMinutes(minutes);
    // The time is stored before the food. If only the first write were kept, the slot would still
    // count as empty; the other way round it would hold food with no finish time.
    farmFoodFinishTimes[At(i)] = engine::DateText::ToStorage(finish);
    StoreFoodTimes();
    foodInFarmSlots[At(i)] = foodID;
    StoreFood();
    const FarmFoodEventArgs food(farmID, slotNum, foodID);
    OnFarmFoodStarted.Raise(*this, FarmFoodTimerEventArgs(food, TimerEventArgs(farmID, finish, minutes)));
    OnFarmChanged.Raise(*this, food);
    return true;
}

// Clears only the time. The food id stays in the slot, and CollectFoodInSlot takes it out later.
void FarmModel::FinishFarmingFood(int farmID, int slotNum) {
    if (!IsUsableSlot(farmID, slotNum)) return;
    farmFoodFinishTimes[At(GetFoodSlotID(farmID, slotNum))].clear();
    StoreFoodTimes();
    OnFarmChanged.Raise(*this, IntIdEventArgs(farmID));
}

bool FarmModel::CollectFoodInSlot(int farmID, int slotNum) {
    if (!IsUsableSlot(farmID, slotNum)) return false;
    const int i = GetFoodSlotID(farmID, slotNum);
    // Only ready food leaves a slot: growing food would be harvested early, and an empty
    // slot has nothing to give.
    if (!SlotIsReady(i)) return false;
    foodInFarmSlots[At(i)] = FARM_SLOT_EMPTY;
    StoreFood();
    OnFarmChanged.Raise(*this, IntIdEventArgs(farmID));
    return true;
}

// Raises the start events again for what was running when the state was stored, without paying or
// storing anything. Listeners must be subscribed before the call, or they miss these timers. Ends
// already past are sent too, so the receiver has to cope with a timer that is due at once.
void FarmModel::CheckForExistingProgress() {
    for (int f = 0; f < NUM_OF_FARMS; ++f) {
        // The end is the stored one, but the length is looked up again from the farm's present
        // level.
        if (FarmIsUpgrading(f))
            OnUpgradeStarted.Raise(*this, TimerEventArgs(f, FinishOf(farmUpgradeFinishTimes[At(f)]),
                                                         UpgradeMinutes(farmLevels[At(f)])));
        for (int s = 0; s < farmSlots[At(f)]; ++s) {
            const int i = GetFoodSlotID(f, s);
            if (!SlotHasFood(i) || !SlotIsFarming(i)) continue;
            const int food = foodInFarmSlots[At(i)];
            OnFarmFoodStarted.Raise(*this, FarmFoodTimerEventArgs(FarmFoodEventArgs(f, s, food),
                                                                  TimerEventArgs(f, FinishOf(farmFoodFinishTimes[At(i)]),
                                                                                 farmFoodTimes[At(food)])));
        }
    }
}

// --- helpers ---

float FarmModel::UpgradeMinutes(int level) const {
    // Level 1 reads entry 0; the top level has no next step and gives 0.
    return level >= 1 && level < TOP_LEVEL ? farmLevelUpTime[At(level - 1)] : 0.0f;
}

int FarmModel::CurrentNumOfFarms() const {
    const OversightModel* hub = oversightModel.Get();
    // Falls back to 2 farms when the hub is gone.
    return hub ? hub->GetCurrentNumOfFarms() : 2;
}

void FarmModel::ShowInfo(const char* term) const {
    if (OversightModel* hub = oversightModel.Get()) hub->ShowInfo(term);
}

// These helpers write the whole array, not the one changed entry, so the stored index stays the
// farm id or the food slot id.
void FarmModel::StoreLevels() const { stores.Arrays().SetIntArray(FARM_LEVELS_KEY, farmLevels); }
void FarmModel::StoreFood() const { stores.Arrays().SetIntArray(FOOD_IN_SLOTS_KEY, foodInFarmSlots); }
void FarmModel::StoreFoodTimes() const { stores.Arrays().SetStringArray(FARM_FOOD_FINISH_TIMES, farmFoodFinishTimes); }
void FarmModel::StoreUpgradeTimes() const {
    stores.Arrays().SetStringArray(FARM_UPGRADE_FINISH_TIMES, farmUpgradeFinishTimes);
}

}
