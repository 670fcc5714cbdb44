/*
 * Builds the farm side of the main scene: the farm panel, its groups beside it, and the farm
 * places on the map. AddMainFarms adds the FarmUI first, and the Make functions then create
 * objects and store them in it. PlaceFarms fills the FarmController on the game controller object
 * with places, templates and parents. The framework's farm panel and the map navigator must exist
 * beforehand. Buttons and objects that later steps need, such as the hints, go back in the
 * MainFarms result.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/FeedKit.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/FarmTemplates.h"
#include "scenes/parts/MainSceneTemplates.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/feeding/FoodCounters.h"
#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmModel.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/levelup/LevelStars.h"
#include "mainscene/map/MainViewNavigator.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The four farm places on the meadow west of the spawn, in farm order.
constexpr Vector3 kFarmPlaces[] = {{-16, 0, 2}, {-16, 0, 12}, {-26, 0, 2}, {-26, 0, 12}};

// The header, the stars and the panel's close button, which the shell binds.
engine::ui::UIButton& MakeHeader(GameObject& farm, FarmUI& ui) {
    GameObject& header = MakePopItem(farm, "FarmHeader");
    header.transform().SetLocalPosition(Vector3(0, 230, 0));
    ui.farmHeader = MakeLocalizedLabel(header);
    GameObject& stars = MakePopItem(farm, "FarmStars");
    stars.transform().SetLocalPosition(Vector3(0, 190, 0));
    ui.levelStars = stars.AddComponent<LevelStars>();
    // One empty star per level, 40 apart from x -80: i = 0 gives -80, i = 2 gives 0 and i = 4
    // gives 80. A different TOP_LEVEL needs a new offset to keep the row centred.
    for (int i = 0; i < FarmModel::TOP_LEVEL; ++i) {
        GameObject& star = MakeChild(stars, ("Star" + std::to_string(i + 1)).c_str());
        star.transform().SetLocalPosition(Vector3(40.0f * static_cast<float>(i) - 80.0f, 0, 0));
        MakeSprite(star, LevelStars::EMPTY_STAR, {32, 32}, 3);
    }
    return MakeTermPopButton(farm, "FarmCloseButton", "Farm_Close", Vector3(400, 230, 0));
}

// The five foods to plant, each with its price; a drag moves a copy onto a slot. Answers the
// first, the apple.
GameObject& MakeFoods(GameObject& farm, FarmUI& ui) {
    GameObject& foods = MakePopItem(farm, "FarmFoods");
    foods.transform().SetLocalPosition(Vector3(-120, -160, 0));
    ui.foodTypesParent = foods.transform();
    // Set on the first pass and left alone afterwards. The food list must not be empty, because
    // the pointer is dereferenced on return.
    GameObject* apple = nullptr;
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        auto& item = MakeDraggableFood(foods, "FarmFood_", i);
        // The price label starts empty; this step creates the label and leaves its text unset.
        item.foodCostLabel = MakeLabel("Cost", item.gameObject().transform(), "", Vector3(0, -40, 0), 5);
        if (!apple) apple = &item.gameObject();
    }
    return *apple;
}

// The panel's own counters, where food collected in the panel lands.
void MakeCounters(GameObject& farm, FarmUI& ui) {
    GameObject& item = MakePopItem(farm, "FarmFoodCounters");
    item.transform().SetLocalPosition(Vector3(-120, -230, 0));
    auto& counters = item.AddComponent<FoodCounters>();
    // Icon, count label and bank for a food must share the index i of kFoodNames. The first two
    // are appended in that order, while foodBanks is written by index and so needs room for all
    // the names.
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        GameObject& food = MakeChild(item, ("FarmCounter_" + std::string(kFoodNames[i])).c_str());
        food.transform().SetLocalPosition(Vector3(80.0f * static_cast<float>(i), 0, 0));
        counters.foodIcons.emplace_back(&MakeSprite(food, FoodSpriteName(i), {32, 32}, 4));
        counters.foodCountLabels.emplace_back(&MakeLabel("Count", food.transform(), "", Vector3(24, 0, 0), 5));
        // The food's own transform, at x 80 * i, is the landing place: the third food's bank is at
        // 160 within the counter row.
        ui.foodBanks[i] = food.transform();
    }
}

// The group hangs from the UI root, not from the farm panel; AddMainFarms ties it to the panel
// later. The returned button is the one the help pointer aims at for farm upgrades.
engine::ui::UIButton& MakeUpgradeGroup(GameObject& uiRoot, FarmUI& ui) {
    GameObject& group = MakeGroup("UpgradeFarmGroup", uiRoot.transform(), Vector3(300, 120, 0));
    auto& upgrade = MakeTermPopButton(group, "UpgradeFarmButton", "Farm_Upgrade", Vector3::zero);
    upgrade.onClick.Add(ui, &FarmUI::UpgradeFarmLevel);
    GameObject& cost = MakePopItem(group, "UpgradeFarmCost");
    cost.transform().SetLocalPosition(Vector3(0, -40, 0));
    ui.upgradeCost = cost.AddComponent<engine::ui::UILabel>();
    ui.upgradeFarmGroup = group;
    return upgrade;
}

// "FoodSlotsGroup" holds the grid "AvailableSlotsGrid" of the slots and the add-slot button.
GameObject& MakeSlotsGroup(GameObject& uiRoot, FarmUI& ui) {
    GameObject& group = MakeGroup("FoodSlotsGroup", uiRoot.transform(), Vector3(-180, 40, 0));
    GameObject& grid = MakePopItem(group, "AvailableSlotsGrid");
    // The grid starts without slots. FarmUI receives the templates for a slot and for the add-slot
    // button, and this grid as their parent.
    auto& layout = grid.AddComponent<engine::ui::UIGrid>();
    layout.cellWidth = 130;
    ui.foodSlotsGroup = group;
    ui.availableSlotsParent = grid.transform();
    ui.foodSlotPrefab = kFoodSlotTemplate;
    ui.addSlotPrefab = kAddSlotTemplate;
    return grid;
}

// AddMainFarms dereferences upgradingTimeDelay when it ties the groups to the panel, so this has
// to run before that loop.
void MakeUpgradeTimer(GameObject& uiRoot, FarmUI& ui) {
    TimeDelayUI& timer = MakeTimeDelayPanel(uiRoot, "FarmUpgradeTimer").ui;
    timer.transform().SetLocalPosition(Vector3(0, 40, 0));
    // Its items wait off the screen until the panel shows an upgrade under way.
    UIFramework::DeactivateArray(timer.gameObject());
    ui.upgradingTimeDelay = timer;
}

// The farm places on the map (the navigator's farm holders) and the icon places over them.
void PlaceFarms(const MainSceneParts& parts, FarmController& controller, MainViewNavigator& navigator, GameObject& icons) {
    engine::Transform* farms = navigator.farmSpawnParent.Get();
    // NUM_OF_FARMS must not be larger than the table of four places, which f indexes. Places and
    // icon places are made in the same pass, so they keep the same order: f = 2 gives "FarmPlace3"
    // at (-26, 0, 2) and "FarmIconPlace3".
    for (int f = 0; f < FarmModel::NUM_OF_FARMS; ++f) {
        const std::string n = std::to_string(f + 1);
        GameObject::Create("FarmPlace" + n, farms).transform().SetPosition(kFarmPlaces[f]);
        MakeChild(icons, ("FarmIconPlace" + n).c_str());
    }
    controller.farmsParent = farms;
    controller.foodSpawnParent = icons.transform();
    // Using assign replaces whatever the lists held with the full template tables, in table order.
    controller.farmPrefabs.assign(kFarmPlotTemplates.begin(), kFarmPlotTemplates.end());
    controller.foodCollectableIcons.assign(kReadyFoodTemplates.begin(), kReadyFoodTemplates.end());
    controller.foodTimerPrefab = kGrowingFoodTemplate;
    controller.mainViewCamera = parts.camera.GetComponent<engine::render::Camera>();
    controller.timeDelayPrefab = kStableTimerTemplate;
    // The timers' parent is created without a parent of its own, so it stands in the scene, unlike
    // the food icons, which are under the UI root.
    controller.timeDelaysParent = GameObject::Create("FarmTimers").transform();
}

}

MainFarms AddMainFarms(const MainSceneParts& parts, const MainMapCamera& mapCamera) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    GameObject& farm = *parts.scaffold.framework.farm;
    // The component comes before the Make calls because each of them writes into it.
    auto& ui = farm.AddComponent<FarmUI>();
    ui.claimFoodSound = engine::audio::AudioClip::Create("Farm_ClaimFood", 0.5f);
    engine::ui::UIButton& close = MakeHeader(farm, ui);
    GameObject& apple = MakeFoods(farm, ui);
    MakeCounters(farm, ui);
    engine::ui::UIButton& upgrade = MakeUpgradeGroup(uiRoot, ui);
    GameObject& slots = MakeSlotsGroup(uiRoot, ui);
    MakeUpgradeTimer(uiRoot, ui);
    // The farm panel's groups beside its anchor are the panel's own.
    for (GameObject* part : {ui.upgradeFarmGroup.Get(), ui.foodSlotsGroup.Get(), &ui.upgradingTimeDelay->gameObject()})
        MakePartOfWindow(*part, farm);
    auto& controller = parts.scaffold.gameController.AddComponent<FarmController>();
    GameObject& icons = MakeChild(uiRoot, "FarmIcons");
    PlaceFarms(parts, controller, mapCamera.navigator, icons);
    // The values fill MainFarms by position. Icons, apple and slots have one type, and upgrade and
    // close another, so swapping two of the same type would still compile and bind the wrong
    // object.
    return {ui, controller, icons, apple, slots, upgrade, close};
}

}
