/*
 * Builds the widgets for feeding a horse by drag and drop: the zone that takes the food and a row
 * of food icons to drag there. MakeFoodRow makes one icon per entry of kFoodNames through
 * MakeDraggableFood, ties each to the zone and lists it with its labels in FeedUI.
 */
#include "scenes/FeedKit.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/FarmTemplates.h"

#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace stallwend::scenes {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend::MainScene;

namespace {

constexpr engine::Vector2 kFoodSize{56, 56};
// Over the horse in the middle of the view.
constexpr engine::Vector2 kDropZoneSize{420, 360};

}

FeedDragDropContainer& MakeFeedDropZone(GameObject& parent, Vector3 at, bool activeOnStart) {
    GameObject& zone = MakeChild(parent, "FeedDropZone");
    zone.transform().SetLocalPosition(at);
    MakeSprite(zone, "feed_drop_zone", kDropZoneSize, 1);
    // The collider matches the sprite, so a drop counts over the whole picture.
    zone.AddComponent<engine::ui::UIBoxCollider>().size = kDropZoneSize;
    auto& container = zone.AddComponent<FeedDragDropContainer>();
    container.activeOnStart = activeOnStart;
    return container;
}

FoodDragDropItem& MakeDraggableFood(GameObject& row, const char* prefix, std::size_t food) {
    GameObject& icon = MakeChild(row, (prefix + std::string(kFoodNames[food])).c_str());
    // Icons stand 80 apart and are 56 wide, which leaves a gap of 24: food 0 is at x 0, food 2 at
    // 160.
    icon.transform().SetLocalPosition(Vector3(80.0f * static_cast<float>(food), 0, 0));
    MakeSprite(icon, FoodSpriteName(food), kFoodSize, 4);
    icon.AddComponent<engine::ui::UIBoxCollider>().size = kFoodSize;
    auto& item = icon.AddComponent<FoodDragDropItem>();
    item.FoodID = static_cast<int>(food);
    item.cloneTemplate = kDraggedFoodTemplates[food];
    return item;
}

GameObject& MakeFoodRow(GameObject& panel, FeedUI& ui, FeedDragDropContainer* zone, Vector3 at) {
    GameObject& row = MakePopItem(panel, "FeedFoods");
    row.transform().SetLocalPosition(at);
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        auto& item = MakeDraggableFood(row, "FeedFood_", i);
        GameObject& food = item.gameObject();
        // Without a zone the item's container stays unset here and is left to the caller.
        if (zone) item.feedContainer = *zone;
        // The three lists grow together, so index i means the same food in each. It equals the
        // FoodID only if they were empty before, hence one row per FeedUI.
        ui.foodDragDropItems.emplace_back(&item);
        ui.foodCountLabels.emplace_back(&MakeLabel("Count", food.transform(), "", Vector3(24, -24, 0), 5));
        ui.foodEnergyLabels.emplace_back(&MakeLabel("Energy", food.transform(), "", Vector3(0, 36, 0), 5));
    }
    return row;
}

}
