#pragma once

#include "core/common/EventArgs.h"
#include "core/tables/FoodType.h"
#include "ui/FoodStock.h"

#include "engine/core/Event.h"

#include <vector>

namespace engine::prefs {
class ArrayStore;
}

namespace QuillmoorGames::Stallwend {

// The player's food: one count per FoodType ("FoodStorage", array store), stored on every
// change. Counts never go below 0 through this class; totals stop at the largest int. It is
// the stock the collect flights credit.
class FoodBank : public FoodStock {
public:
    static constexpr const char* FOOD_STORAGE_KEY = "FoodStorage";

    explicit FoodBank(engine::prefs::ArrayStore& store);

    // A negative count, or a type that is not a food, is ignored; adding 0 still stores and raises.
    void AddFood(FoodType foodType, int num) override;
    void AddFood(int foodType, int num);
    // False (nothing changes) for a negative count, a type that is not a food, or a shortage.
    bool UseFood(FoodType foodType, int num);
    // 0 for a type that is not a food.
    int GetAmountOfFoodType(FoodType foodType) const;
    bool PlayerHasAnyFood() const;
    // The first food held, in FoodType order; APPLE when nothing is held.
    FoodType GetFirstFoodTypeAvailable() const;

    engine::Event<FoodBank&, const EventArgs&> FoodCountChanged;

private:
    void Store() const;

    engine::prefs::ArrayStore& store;
    std::vector<int> foodStorage;
};

}
