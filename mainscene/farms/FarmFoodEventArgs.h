#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/time/TimerEventArgs.h"

namespace QuillmoorGames::Stallwend::MainScene {

// One food slot of a farm and the food in it: ID is the farm, FoodSlotID the slot's index
// among all farms' slots (slot + farm × 4).
struct FarmFoodEventArgs : IntIdEventArgs {
    FarmFoodEventArgs() = default;
    FarmFoodEventArgs(int farmID, int slotNum, int foodID)
        : IntIdEventArgs(farmID), SlotNum(slotNum), FoodID(foodID), FoodSlotID(slotNum + farmID * 4) {}
    int SlotNum = 0;
    int FoodID = 0;
    int FoodSlotID = 0;
};

// Food that started growing (or still grows when a scene loads): the slot and its timer.
struct FarmFoodTimerEventArgs : IntIdEventArgs {
    FarmFoodTimerEventArgs() = default;
    FarmFoodTimerEventArgs(FarmFoodEventArgs foodArgs, TimerEventArgs timerArgs)
        : IntIdEventArgs(foodArgs.ID), FoodArgs(foodArgs), TimerArgs(timerArgs) {}
    FarmFoodEventArgs FoodArgs;
    TimerEventArgs TimerArgs;
};

}
