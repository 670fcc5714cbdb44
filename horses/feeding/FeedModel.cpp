/*
 * Keeps the gift counts in memory and writes them to the array store on every change. The new day
 * is noticed lazily: a query compares the stored date with today and clears the counts before it
 * subtracts. Recording a gift makes no such comparison, so the query has to come first.
 */
#include "horses/feeding/FeedModel.h"

#include "core/banks/SaturatingAdd.h"
#include "core/hub/StableSlots.h"
#include "core/time/TimeProvider.h"

#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

namespace QuillmoorGames::Stallwend {

FeedModel::FeedModel(engine::prefs::Stores& stores)
    : stores(stores),
      foodGivenToday(PadArray(stores.Arrays().GetIntArray(FOOD_GIVEN_KEY, 0, NumFoodTypes), NumFoodTypes, 0)) {}

int FeedModel::GetFoodGiftsRemainingToday(FoodType foodType) {
    ResetIfNewDay();
    const int type = static_cast<int>(foodType);
    if (!IsFoodType(type)) return 0;
    const auto i = static_cast<std::size_t>(type);
    // The food at index 1 has a limit of 8, so after 3 gifts 5 remain.
    return maxFoodGiftsPerDay[i] - foodGivenToday[i];
}

void FeedModel::FoodGivenToAnotherPlayer(FoodType foodType) {
    const int type = static_cast<int>(foodType);
    if (!IsFoodType(type)) return;
    int& given = foodGivenToday[static_cast<std::size_t>(type)];
    given = SaturatingAdd(given, 1);
    StoreCounts();
    const engine::DateTime today = TimeProvider::Now().Date();
    stores.Protected().SetString(LAST_FOOD_GIVEN_DATE, engine::DateText::ToStorage(today));
}

void FeedModel::ResetFoodGiven() {
    foodGivenToday.assign(foodGivenToday.size(), 0);
    StoreCounts();
}

void FeedModel::ResetIfNewDay() {
    const std::string stored = stores.Protected().GetString(LAST_FOOD_GIVEN_DATE, "");
    // A date that no longer parses counts as no gift at all, so gifts never stay blocked.
    const auto lastGiven = engine::DateText::FromStorage(stored);
    // Only an earlier day resets. If the clock is set back, the stored date lies ahead of today
    // and the counts stay.
    if (!lastGiven || *lastGiven < TimeProvider::Now().Date()) ResetFoodGiven();
}

void FeedModel::StoreCounts() const { stores.Arrays().SetIntArray(FOOD_GIVEN_KEY, foodGivenToday); }

}
