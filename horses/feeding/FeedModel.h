#pragma once

#include "core/tables/FoodType.h"

#include <array>
#include <vector>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {

// The daily limit on food given to other players' horses. The count of each food given
// today is stored ("FoodGivenToday", array store) with the date of the last gift
// ("LastFoodGivenDate", protected store); the counts reset on the first query of a new day.
class FeedModel {
public:
    static constexpr std::array<int, 5> maxFoodGiftsPerDay{10, 8, 6, 4, 2};
    static constexpr const char* FOOD_GIVEN_KEY = "FoodGivenToday";
    static constexpr const char* LAST_FOOD_GIVEN_DATE = "LastFoodGivenDate";

    explicit FeedModel(engine::prefs::Stores& stores);

    // 0 for a type that is not a food.
    int GetFoodGiftsRemainingToday(FoodType foodType);
    // Counts one gift and stores today's date; the limit is the caller's to check first.
    void FoodGivenToAnotherPlayer(FoodType foodType);
    void ResetFoodGiven();

private:
    void ResetIfNewDay();
    void StoreCounts() const;

    engine::prefs::Stores& stores;
    std::vector<int> foodGivenToday;
};

}
