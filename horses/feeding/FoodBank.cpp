/*
 * Holds the food counts in memory, loaded once from the array store. Each successful change
 * follows the same order: check the input, change the count, store the whole list, then raise
 * FoodCountChanged, so listeners find the new count already in place.
 */
#include "horses/feeding/FoodBank.h"

#include "core/banks/SaturatingAdd.h"
#include "core/hub/StableSlots.h"

#include "engine/core/Log.h"
#include "engine/prefs/ArrayStore.h"

namespace QuillmoorGames::Stallwend {

FoodBank::FoodBank(engine::prefs::ArrayStore& store)
    : store(store), foodStorage(PadArray(store.GetIntArray(FOOD_STORAGE_KEY, 0, NumFoodTypes), NumFoodTypes, 0)) {}

void FoodBank::AddFood(FoodType foodType, int num) { AddFood(static_cast<int>(foodType), num); }

void FoodBank::AddFood(int foodType, int num) {
    if (num < 0) return;
    // This overload takes a raw number, so the check must come before the number is used as an
    // index.
    if (!IsFoodType(foodType)) {
        engine::Log::Warning("FoodBank: " + std::to_string(foodType) + " is not a food; nothing added");
        return;
    }
    int& count = foodStorage[static_cast<std::size_t>(foodType)];
    count = SaturatingAdd(count, num);
    Store();
    FoodCountChanged.Raise(*this, EventArgs{});
}

bool FoodBank::UseFood(FoodType foodType, int num) {
    const int type = static_cast<int>(foodType);
    if (num < 0 || !IsFoodType(type)) return false;
    int& count = foodStorage[static_cast<std::size_t>(type)];
    // Checked before subtracting, so a request for 5 with 3 held leaves 3 and neither stores nor
    // raises.
    if (count < num) return false;
    count -= num;
    Store();
    FoodCountChanged.Raise(*this, EventArgs{});
    return true;
}

int FoodBank::GetAmountOfFoodType(FoodType foodType) const {
    const int type = static_cast<int>(foodType);
    return IsFoodType(type) ? foodStorage[static_cast<std::size_t>(type)] : 0;
}

bool FoodBank::PlayerHasAnyFood() const {
    for (int i = 0; i < NumFoodTypes; ++i)
        if (foodStorage[static_cast<std::size_t>(i)] > 0) return true;
    return false;
}

FoodType FoodBank::GetFirstFoodTypeAvailable() const {
    for (int i = 0; i < NumFoodTypes; ++i)
        if (foodStorage[static_cast<std::size_t>(i)] > 0) return static_cast<FoodType>(i);
    // The same answer as for a held apple; PlayerHasAnyFood tells the two cases apart.
    return FoodType::APPLE;
}

void FoodBank::Store() const { store.SetIntArray(FOOD_STORAGE_KEY, foodStorage); }

}
