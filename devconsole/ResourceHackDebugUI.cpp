/*
 * Finds the hub at start and, on each tap, asks it for the food stock and tops up every food type.
 */
#include "devconsole/ResourceHackDebugUI.h"

#include "core/hub/OversightModel.h"
#include "core/tables/FoodType.h"
#include "horses/feeding/FoodBank.h"

#include "engine/core/Log.h"

namespace QuillmoorGames::Stallwend {

void ResourceHackDebugUI::Start() { oversightModel = FindObjectOfType<OversightModel>(); }

void ResourceHackDebugUI::AddFood() {
    auto* hub = oversightModel.Get();
    // A missing hub and a hub without a food stock end in the same warning.
    FoodBank* food = hub ? hub->Model<FoodBank>() : nullptr;
    if (!food) {
        engine::Log::Warning("food button: this scene has no food stock; nothing added");
        return;
    }
    for (int type = 0; type < NumFoodTypes; ++type) food->AddFood(type, FOOD_PER_TAP);
}

}
