#pragma once

#include "core/tables/FoodType.h"

namespace QuillmoorGames::Stallwend {

// What the stables and farms report to the quests: the re-check of every current goal against
// the present state when an upgrade or a delivery has ended, a collected farm food and a food
// fed to one of the player's own horses. The quest model serves it.
class QuestProgressCheck {
public:
    virtual ~QuestProgressCheck() = default;
    virtual void CheckCurrentQuests() = 0;
    // Negative kinds or amounts are ignored.
    virtual void AddToFarmFoodCount(int foodType, int foodAmount, bool autoCompleted) = 0;
    virtual void AddToFeedCount(FoodType foodType, bool autoCompleted) = 0;
};

}
