#include "scenes/parts/FarmTemplates.h"
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/hub/HubModels.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/farms/FoodInteractable.h"
#include "mainscene/feeding/FoodSlotDragDropContainer.h"
#include "mainscene/follow/OverlayIcon.h"
#include "ui/TimeDelayUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <memory>
#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

constexpr engine::Vector2 kIconSize{56, 56};
constexpr engine::Vector2 kSlotSize{120, 120};

// A fenced field that grows with its level; taps on the map hit the whole field.
void BuildPlot(GameObject& root, int level) {
    root.AddComponent<FarmInteractable>();
    const float side = 5.0f + 0.5f * static_cast<float>(level);
    auto& field = root.AddComponent<engine::render::MeshRenderer>();
    field.localBounds = engine::Bounds(engine::Vector3(0, 0.5f, 0), engine::Vector3(side, 1.0f, side));
    field.SetMaterial(engine::render::Material("Farm_Level" + std::to_string(level)));
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = engine::Vector3(0, 0.5f, 0);
    collider.size = engine::Vector3(side, 1.0f, side);
}

// A tap on the ready food collects it.
void BuildReadyFood(GameObject& root, std::size_t food) {
    MakeSprite(root, FoodSpriteName(food), kIconSize, 1);
    root.AddComponent<engine::ui::UIBoxCollider>().size = kIconSize;
    auto& button = root.AddComponent<engine::ui::UIButton>();
    button.icon = true;
    auto& collect = root.AddComponent<FoodInteractable>();
    collect.foodID = static_cast<int>(food);
    button.onClick.Add(collect, &FoodInteractable::OnInteraction);
    root.AddComponent<OverlayIcon>();
}

// The food still growing, with a word under it for screens that show no pictures.
void BuildGrowingFood(GameObject& root) {
    MakeSprite(root, "food1_timer", kIconSize, 1);
    root.AddComponent<OverlayIcon>();
    GameObject& label = MakeChild(root, "GrowingFood");
    label.transform().SetLocalPosition(engine::Vector3(0, -36, 0));
    MakeLocalizedLabel(label).SetTextFromTerm("Farm_Growing");
}

// One slot of the farm panel: the empty marker, the food's picture, the growing timer and
// the ready group with its collect button, in that order; food is dropped on the slot.
void BuildFoodSlot(GameObject& root) {
    MakeSprite(root, "farm_slot", kSlotSize, 4);
    root.AddComponent<engine::ui::UIBoxCollider>().size = kSlotSize;
    root.AddComponent<FoodSlotDragDropContainer>();
    MakeSprite(MakeChild(root, "EmptySlot"), "farm_slot_empty", kSlotSize, 5);
    MakeSprite(MakeChild(root, "FoodIcon"), "food1", kIconSize, 5);
    GameObject& timer = MakeTimeDelayPanel(root, "SlotTimer").ui.gameObject();
    timer.transform().SetLocalPosition(engine::Vector3(0, -40, 0));
    GameObject& ready = MakeChild(root, "ReadyGroup");
    GameObject& collect = MakeChild(ready, "CollectButton");
    collect.transform().SetLocalPosition(engine::Vector3(0, -45, 0));
    MakeSprite(collect, "button", {100, 36}, 6);
    collect.AddComponent<engine::ui::UIBoxCollider>().size = {100, 36};
    collect.AddComponent<engine::ui::UIButton>();
    MakeLocalizedLabel(MakeChild(collect, "Label")).SetTextFromTerm("Farm_Collect");
}

// The button that buys a slot; its first child says what it buys and its price in gems.
void BuildAddSlot(GameObject& root) {
    MakeSprite(root, "farm_add_slot", kSlotSize, 4);
    root.AddComponent<engine::ui::UIBoxCollider>().size = kSlotSize;
    root.AddComponent<engine::ui::UIButton>();
    MakeLocalizedLabel(MakeLabel("Price", root.transform(), "", engine::Vector3(0, -40, 0), 5).gameObject());
}

}

// The farm plots, the icons over them, the farm panel's slot and add-slot button, the dragged
// copies of the foods, and the farm model the hub builds.
void RegisterFarmParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    for (std::size_t i = 0; i < kFarmPlotTemplates.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        templates.Register(kFarmPlotTemplates[i], [level](GameObject& root) { BuildPlot(root, level); });
    }
    for (std::size_t food = 0; food < kReadyFoodTemplates.size(); ++food) {
        templates.Register(kReadyFoodTemplates[food], [food](GameObject& root) { BuildReadyFood(root, food); });
        templates.Register(kDraggedFoodTemplates[food],
                           [food](GameObject& root) { MakeSprite(root, FoodSpriteName(food), kIconSize, 20); });
    }
    templates.Register(kGrowingFoodTemplate, BuildGrowingFood);
    templates.Register(kFoodSlotTemplate, BuildFoodSlot);
    templates.Register(kAddSlotTemplate, BuildAddSlot);
    runtime.Single<HubModels>().Register(HubModels::Slot::FarmModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
        return HubModels::Built().Add<FarmModel, FarmLevelUp>(std::make_shared<FarmModel>(hub, stores));
    });
}

}
