/*
 * Looks up the energy of a food and prices an amount of energy by repeatedly picking a food for
 * what is left.
 */
#include "horses/feeding/FoodPropertyHolder.h"

#include "core/tables/DifficultyCurves.h"
#include "core/banks/SaturatingAdd.h"

namespace QuillmoorGames::Stallwend {

int FoodPropertyHolder::GetFoodEnergyValue(FoodType foodType) {
    const int type = static_cast<int>(foodType);
    return IsFoodType(type) ? FoodEnergyValues[static_cast<std::size_t>(type)] : 0;
}

FoodType FoodPropertyHolder::GetBestFoodForEnergy(int energy) {
    // Relies on FoodEnergyValues rising: the first match is then also the smallest that suffices,
    // so 10 picks the food worth 13.
    for (int i = 0; i < NumFoodTypes; ++i)
        if (FoodEnergyValues[static_cast<std::size_t>(i)] >= energy) return static_cast<FoodType>(i);
    return FoodType::WATERMELON;
}

void FoodPropertyHolder::FoodCostsToReachEnergy(int energyToReach, float& timeCost, int& horseshoeCost) {
    timeCost = 0.0f;
    horseshoeCost = 0;
    int remaining = energyToReach;
    while (remaining > 0) {
        const auto food = static_cast<std::size_t>(GetBestFoodForEnergy(remaining));
        // May go below 0, which ends the loop: 30 takes the food worth 38 and leaves -8.
        remaining -= FoodEnergyValues[food];
        horseshoeCost = SaturatingAdd(horseshoeCost, DifficultyCurves::FoodTypesCosts[food]);
        timeCost += DifficultyCurves::FoodTypesTimes[food];
    }
}

}
