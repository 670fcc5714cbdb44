#pragma once

#include "core/tables/FoodType.h"

namespace QuillmoorGames::Stallwend {

// The food stock, as the collect flights credit it; the horses' FoodBank serves it.
class FoodStock {
public:
    virtual ~FoodStock() = default;
    virtual void AddFood(FoodType foodType, int num) = 0;
};

}
