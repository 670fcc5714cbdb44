#pragma once

#include "core/tables/FoodType.h"

#include <array>

namespace QuillmoorGames::Stallwend {

// What each food is worth to a horse, and the greedy food mix the quests price energy with.
class FoodPropertyHolder {
public:
    FoodPropertyHolder() = delete;

    static constexpr int NumFoodTypes = Stallwend::NumFoodTypes;
    static constexpr std::array<int, 5> FoodEnergyValues{5, 7, 13, 38, 151};

    // 0 for a type that is not a food.
    static int GetFoodEnergyValue(FoodType foodType);
    // The first food whose energy reaches `energy`; WATERMELON when none does.
    static FoodType GetBestFoodForEnergy(int energy);
    // While energy remains, takes the best food for the remainder and adds its planting
    // cost and growing time; nothing for an energy of 0 or less.
    static void FoodCostsToReachEnergy(int energyToReach, float& timeCost, int& horseshoeCost);
};

}
