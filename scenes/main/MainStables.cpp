/*
 * Builds the stables: a row of places, a camera that watches it, and the on-screen groups for
 * level, upgrade, buying, the horse and its equipment. AddMainStables makes the row first, because
 * both the camera and the StableController take its transform. It then makes one StablesUI and
 * passes it to most of the group helpers, which store their labels, fields and groups in it and
 * bind its methods to their buttons. The equipment panel and the XP mark stand apart from that
 * component: one has its own EquipUI, the other takes the camera.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/MainSceneTemplates.h"

#include "core/bars/BarDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/equip/EquipUI.h"
#include "mainscene/equip/HorseXPFlashController.h"
#include "mainscene/levelup/LevelStars.h"
#include "mainscene/shell/ButtonClick.h"
#include "mainscene/stables/StableController.h"
#include "mainscene/stables/StablesCamera.h"
#include "mainscene/stables/StablesModel.h"
#include "mainscene/stables/StablesUI.h"

#include "engine/core/GameObject.h"
#include "engine/device/TouchCameraController.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The stables stand in a row of their own, away from the map, seen through their own camera.
constexpr Vector3 kRowOrigin{1000, 0, 0};
// The place with index s stands at world x 1000 + 10 * s, so index 0 is at 1000 and index 1 at
// 1010.
constexpr float kPlaceSpacing = 10;
// Added to the row's position, this puts the camera at (1000, 4, -10), level in x with the first
// place.
constexpr Vector3 kCameraOffset{0, 4, -10};
constexpr float kCameraPitch = 15;
constexpr float kStablesZoomMin = 10;
constexpr float kStablesZoomMax = 20;
// One star for each level the model allows, so the star row follows the model's top level.
constexpr int kStars = StablesModel::TOP_LEVEL;

// Makes one empty place for each stable the player could own, owned or not. Names count from 1
// while indexes count from 0, and the places are added in index order.
GameObject& MakeStablesRow() {
    GameObject& row = GameObject::Create("StablesRow");
    row.transform().SetPosition(kRowOrigin);
    for (int s = 0; s < StablesModel::MAX_NUM_OF_STABLES; ++s)
        MakeChild(row, ("StablePlace" + std::to_string(s + 1)).c_str())
            .transform()
            .SetLocalPosition(Vector3(kPlaceSpacing * static_cast<float>(s), 0, 0));
    return row;
}

// The rig starts active so that its camera measures the row when it is made; the view's
// closing at scene start then switches it off.
StablesCamera& MakeStablesRig(GameObject& row) {
    GameObject& rig = GameObject::Create("StablesRig");
    GameObject& cameraObject = MakeChild(rig, "StablesCamera");
    cameraObject.tag = engine::render::Camera::kMainCameraTag;
    // The pose is set before the components are added, so a camera that measures the row on being
    // made already stands in its final place. The rig itself is left unmoved, and the position is
    // given in world space.
    cameraObject.transform().SetPosition(row.transform().position() + kCameraOffset);
    cameraObject.transform().SetRotation(engine::Quaternion::Euler(kCameraPitch, 0, 0));
    cameraObject.AddComponent<engine::render::Camera>();
    auto& touch = cameraObject.AddComponent<engine::device::TouchCameraController>();
    touch.camZoomMin = kStablesZoomMin;
    touch.camZoomMax = kStablesZoomMax;
    // Touch control and, below, the StablesCamera start disabled although their object is active,
    // so neither is running until something enables it.
    touch.SetEnabled(false);
    auto& camera = cameraObject.AddComponent<StablesCamera>();
    camera.stableSpawnsParent = &row.transform();
    camera.SetEnabled(false);
    return camera;
}

// Makes the row of level stars and gives the whole group to the UI. LevelStars sits on the parent
// of the stars, not on the group.
void MakeLevelGroup(GameObject& uiRoot, StablesUI& ui) {
    GameObject& group = MakeGroup("StableLevelGroup", uiRoot.transform(), Vector3(0, 230, 0));
    GameObject& item = MakePopItem(group, "StableLevelItem");
    GameObject& stars = MakeChild(item, "Stars");
    stars.AddComponent<LevelStars>();
    for (int i = 0; i < kStars; ++i) {
        GameObject& star = MakeChild(stars, ("Star" + std::to_string(i + 1)).c_str());
        // Star i stands at 40 * i - 180, so the first is at -180 and a tenth would be at 180. The
        // row is therefore centred only with ten stars; another top level needs another offset. At
        // 32 wide, neighbours are 8 apart.
        star.transform().SetLocalPosition(Vector3(40.0f * static_cast<float>(i) - 180.0f, 0, 0));
        auto& sprite = star.AddComponent<engine::ui::UISprite>();
        sprite.spriteName = LevelStars::EMPTY_STAR;
        sprite.size = {32.0f, 32.0f};
    }
    ui.stableLevelGroup = group;
}

// Binds the button to the UI and also returns it, since AddMainStables hands it on to its own
// caller. The level and cost labels are given no text here; the UI holds them.
engine::ui::UIButton& MakeUpgradeGroup(GameObject& uiRoot, StablesUI& ui) {
    GameObject& group = MakeGroup("UpgradeStableGroup", uiRoot.transform(), Vector3(-350, -200, 0));
    MakePopTerm(group, "StableLevelHeader", "Stables_Level", Vector3(0, 60, 0));
    ui.stableLevelLabel = MakePopLabel(group, "StableLevel", Vector3(100, 60, 0));
    ui.upgradeCostLabel = MakePopLabel(group, "UpgradeCost", Vector3(100, 20, 0));
    auto& upgrade = MakeTermPopButton(group, "UpgradeButton", "Stables_Upgrade", Vector3(0, -30, 0));
    upgrade.onClick.Add(ui, &StablesUI::UpgradeStable);
    ui.upgradeStableGroup = group;
    return upgrade;
}

// The buy group and the notice that no more can be bought share the position (0, -200), so they
// would overlap if both were shown.
void MakeBuyGroups(GameObject& uiRoot, StablesUI& ui) {
    GameObject& buy = MakeGroup("BuyStableGroup", uiRoot.transform(), Vector3(0, -200, 0));
    // The click router hands its label to the main view, which buys a stable on "Buy Stable".
    MakeTermPopButton(buy, "BuyStableButton", "Buy Stable", Vector3(0, 0, 0)).gameObject().AddComponent<ButtonClick>();
    ui.buyCostLabel = MakePopLabel(buy, "BuyCost", Vector3(0, -50, 0));
    ui.buyStableGroup = buy;
    GameObject& none = MakeGroup("NoMoreStables", uiRoot.transform(), Vector3(0, -200, 0));
    MakePopTerm(none, "NoMoreStablesNotice", "Stables_NoMoreStables", Vector3::zero);
    ui.noMoreStablesParent = none;
}

// Makes the selected horse's name field, sell price and sell button as one group, which the UI can
// show or hide together.
void MakeHorseGroup(GameObject& uiRoot, StablesUI& ui) {
    GameObject& group = MakeGroup("HorsePanel", uiRoot.transform(), Vector3(350, -150, 0));
    GameObject& name = MakePopItem(group, "HorseNameInput");
    name.transform().SetLocalPosition(Vector3(0, 80, 0));
    auto& sprite = name.AddComponent<engine::ui::UISprite>();
    sprite.size = {300.0f, 40.0f};
    sprite.depth = 3;
    // The tap area copies the sprite's size, so that size has to be set first; otherwise the two
    // would differ.
    name.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    auto& input = name.AddComponent<engine::ui::UIInputField>();
    input.characterLimit = 30;
    // A tap selects the old name, so that the new one replaces it.
    input.selectTextOnSelect = true;
    // A name typed without Return is taken when the player taps anything else (the ride
    // button, another stable): it is not lost on the way out of the stables.
    input.submitOnDeselect = true;
    MakeLabel("Text", name.transform(), "", {}, 4);
    // With the settings above, SetHorseName runs on Return and also on a tap elsewhere, so it can
    // receive the old name unchanged.
    input.onSubmit.Add(ui, &StablesUI::SetHorseName);
    ui.horseNameInput = input;
    MakePopTerm(group, "SellPriceHeader", "Stables_SellPrice", Vector3(-60, 30, 0));
    ui.sellPriceLabel = MakePopLabel(group, "SellPrice", Vector3(60, 30, 0));
    MakeTermPopButton(group, "SellButton", "Stables_Sell", Vector3(0, -20, 0)).onClick.Add(ui, &StablesUI::SellHorse);
    ui.horseUIGroup = group;
}

// Nests a grid inside a horizontal scroll view and gives both to EquipUI, with the template for
// its tiles. The grid is empty at this point.
void MakeEquipPanel(GameObject& uiRoot) {
    GameObject& anchor = MakeGroup("EquipPanel", uiRoot.transform(), Vector3(0, -300, 0));
    auto& equip = anchor.AddComponent<EquipUI>();
    GameObject& scroll = MakePopItem(anchor, "EquipScroll");
    scroll.AddComponent<engine::ui::UIPanel>().depth = 2;
    auto& view = scroll.AddComponent<engine::ui::UIScrollView>();
    view.movement = engine::ui::UIScrollView::Movement::Horizontal;
    GameObject& grid = MakeChild(scroll, "EquipGrid");
    auto& layout = grid.AddComponent<engine::ui::UIGrid>();
    layout.cellWidth = 120;
    equip.equipScrollView = view;
    equip.equipGrid = layout;
    equip.equipItemPanelPrefab = kEquipTileTemplate;
}

// The flashing mark on the horse XP bar for a prize-draw accessory waiting.
void MakeHorseXPIndicator(BarDisplay& bar, StablesCamera& camera) {
    GameObject& indicator = MakeChild(bar.gameObject(), "HorseXPIndicator");
    auto& sprite = indicator.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "indicator_glow";
    auto& flash = indicator.AddComponent<engine::ui::TweenAlpha>();
    flash.from = 0;
    flash.to = 1;
    flash.duration = 0.5f;
    // The fade starts switched off and the sprite fully transparent, so the mark stays unseen
    // until the tween is enabled. Once running, it goes from clear to opaque in half a second.
    flash.SetEnabled(false);
    sprite.SetAlpha(0);
    indicator.AddComponent<IndicatorFlasher>();
    indicator.AddComponent<HorseXPFlashController>().stableCamera = camera;
}

}

MainStables AddMainStables(const MainSceneParts& parts) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    GameObject& row = MakeStablesRow();
    StablesCamera& camera = MakeStablesRig(row);
    GameObject& timers = GameObject::Create("StableTimers");

    // The controller sits on the shared game controller object, not in the row, and reaches the
    // places and timers through the parents set here.
    auto& controller = parts.scaffold.gameController.AddComponent<StableController>();
    controller.stablesParent = &row.transform();
    // The templates keep their order, so an index into the controller's list means the same as one
    // into kStableTemplates.
    controller.stablePrefabs.assign(kStableTemplates.begin(), kStableTemplates.end());
    controller.timeDelaysParent = &timers.transform();
    controller.timeDelayPrefab = kStableTimerTemplate;

    // The groups below hang from the UI root and not from StablesView, so switching that object
    // off would not hide them. StablesUI reaches them only through the references the helpers
    // store.
    auto& ui = MakeChild(uiRoot, "StablesView").AddComponent<StablesUI>();
    MakeLevelGroup(uiRoot, ui);
    engine::ui::UIButton& upgrade = MakeUpgradeGroup(uiRoot, ui);
    MakeBuyGroups(uiRoot, ui);
    MakeHorseGroup(uiRoot, ui);
    MakeEquipPanel(uiRoot);
    MakeHorseXPIndicator(parts.scaffold.horseXPBar, camera);
    return {ui, controller, camera, upgrade};
}

}
