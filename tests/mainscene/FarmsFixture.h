#pragma once

#include "tests/mainscene/StablesFixture.h"

#include "core/time/TimeDelay.h"
#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/farms/FoodInteractable.h"
#include "horses/feeding/FoodBank.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace farmstest {

using namespace stablestest;

// The game's main scene as the stables' fixture loads it, with the farms' stores at hand
// before it loads and the farm plots, icons and panel to read after.
class FarmsScene : public StablesScene {
protected:
    // --- the stores, before the scene loads ---
    void StoreFarmLevels(std::vector<int> levels) { Arrays().SetIntArray(FarmModel::FARM_LEVELS_KEY, levels); }
    void StoreFarmSlots(std::vector<int> slots) { Arrays().SetIntArray(FarmModel::FARM_SLOTS_KEY, slots); }
    void StoreFood(std::vector<int> food) {
        food.resize(16, -1);
        Arrays().SetIntArray(FarmModel::FOOD_IN_SLOTS_KEY, food);
    }
    void StoreFoodTimes(std::vector<std::string> times) {
        times.resize(16);
        Arrays().SetStringArray(FarmModel::FARM_FOOD_FINISH_TIMES, times);
    }
    void StoreUpgradeTimes(std::vector<std::string> times) {
        times.resize(4);
        Arrays().SetStringArray(FarmModel::FARM_UPGRADE_FINISH_TIMES, times);
    }

    // --- the scene ---
    FarmModel& Farms() { return *Hub().Model<FarmModel>(); }
    FarmController& FarmControl() { return *game.Find<FarmController>(); }
    FarmUI& Panel() { return *game.Find<FarmUI>(); }
    FoodBank& Food() { return *Hub().Model<FoodBank>(); }
    FarmInteractable* Plot(int farm) { return FarmControl().Plot(farm); }
    int Horseshoes() { return Hub().CurrencyBank().HorseshoesTotal(); }
    int Gems() { return Hub().CurrencyBank().GemsTotal(); }
    std::vector<int> StoredFood() { return Arrays().GetIntArray(FarmModel::FOOD_IN_SLOTS_KEY, -1, 16); }
    std::vector<int> Stock() { return Arrays().GetIntArray(FoodBank::FOOD_STORAGE_KEY, 0, 5); }

    // The icon over a farm's plot, or none.
    GameObject* Icon(int farm) {
        GameObject* places = GameObject::Find("UI Root/FarmIcons");
        if (!places) return nullptr;
        engine::Transform* place = places->transform().GetChild(farm);
        return place->childCount() > 0 ? &place->GetChild(0)->gameObject() : nullptr;
    }
    std::string IconSprite(int farm) {
        GameObject* icon = Icon(farm);
        auto* sprite = icon ? icon->GetComponent<engine::ui::UISprite>() : nullptr;
        return sprite ? sprite->spriteName : "";
    }
    // The panel's slot objects and add-slot button, in grid order.
    std::vector<GameObject*> SlotObjects() {
        std::vector<GameObject*> found;
        GameObject* grid = GameObject::Find("UI Root/FoodSlotsGroup/AvailableSlotsGrid");
        if (!grid) return found;
        for (int i = 0; i < grid->transform().childCount(); ++i) found.push_back(&grid->transform().GetChild(i)->gameObject());
        return found;
    }
    // Opens the panel on a farm as a tap on its plot does, and lets it come in.
    void OpenFarm(int farm) {
        ASSERT_NE(Plot(farm), nullptr);
        Plot(farm)->OnInteraction();
        game.RunFor(1.0);
    }
    // Drags a food of the panel onto its first slot, as the player does (every slot is named
    // "AvailSlot1(Clone)", and the first is found first).
    bool DragFoodOntoFirstSlot(const std::string& food) {
        const bool dropped = engine::ui::UIScreen::DragOnto("FarmFood_" + food, "AvailSlot1(Clone)");
        game.RunFrames(2);
        return dropped;
    }
};

}
