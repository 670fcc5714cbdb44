/*
 * Builds the object tree that play scenes share and connects its components to one another.
 * AddPlayScaffold works from the bottom up: the UI root and its panels, then the counters and
 * bars, then the "Scripts" and game controller objects, whose components are pointed at what was
 * built before them. That order matters, because the components receive references to objects that
 * must already exist. The result hands the same references to the scene builder. AddInfoToasts
 * does a much smaller version of this wiring, for screens that need a framework just for its
 * toasts, and both share AddInfoPanel.
 */
#include "scenes/PlayScaffold.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/bars/PlayerXPDisplay.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/feeding/FoodCounters.h"
#include "ui/CollectController.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"
#include "ui/VipPointsBar.h"
#include "ui/VipPointsController.h"
#include "ui/WindowStack.h"
#include "ui/iPhoneXCameraAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;

// "Info" is a plain anchor 250 above the root's centre. The background sprite sits on a pop item
// inside it, and the label hangs under that item, so it moves with the background.
GameObject& AddInfoPanel(GameObject& uiRoot) {
    GameObject& info = MakeChild(uiRoot, "Info");
    info.transform().SetLocalPosition(engine::Vector3(0, 250, 0));
    GameObject& infoItem = MakePopItem(info, "InfoBackground");
    infoItem.AddComponent<engine::ui::UISprite>().spriteName = "info";
    MakeLocalizedLabel(MakeChild(infoItem, "InfoLabel"));
    return info;
}

// Sets just the root, the camera and the info panel; the framework's other panels keep their
// defaults, so a host of this kind should ask it for toasts alone. The UI root must already carry
// a UICamera, as MakeUIRoot's does, because the camera is looked up on it here.
UIFramework& AddInfoToasts(GameObject& uiRoot, GameObject& host) {
    GameObject& info = AddInfoPanel(uiRoot);
    auto& framework = host.AddComponent<UIFramework>();
    framework.uiRoot = uiRoot;
    framework.rootCamera = uiRoot.GetComponent<engine::ui::UICamera>();
    framework.info = info;
    return framework;
}

PlayScaffold AddPlayScaffold(engine::Scene&) {
    GameObject& uiRoot = GameObject::Create(kUIRootName);
    uiRoot.AddComponent<engine::ui::UIRoot>();
    auto& notch = uiRoot.AddComponent<iPhoneXCameraAdjuster>();
    auto& uiCamera = uiRoot.AddComponent<engine::ui::UICamera>();
    // The adjuster is added before the camera, so its pointer can be filled in only now that the
    // camera exists.
    notch.uiCamera = &uiCamera;
    uiRoot.AddComponent<iPhoneXContent>();

    GameObject& info = AddInfoPanel(uiRoot);

    GameObject& reward = MakeChild(uiRoot, "Reward");
    GameObject& grid = MakePopItem(reward, "RewardGrid");
    // Reward entries are laid out 120 units apart, and the grid itself is the pop item, so the row
    // moves as a whole.
    grid.AddComponent<engine::ui::UIGrid>().cellWidth = 120;

    GameObject& quests = MakeChild(uiRoot, "Quests");
    GameObject& events = MakeChild(uiRoot, "Events");
    GameObject& farm = MakeChild(uiRoot, "Farm");
    // Windows over the world: what stands over world objects is neither drawn nor tapped through
    // them. The quest log and the events window take the map's buttons, the farm panel the view.
    MakeWindow(quests, ViewTake::MapButtons);
    MakeWindow(events, ViewTake::MapButtons);
    MakeWindow(farm, ViewTake::WholeView);
    GameObject& feed = MakeChild(uiRoot, "Feed");

    GameObject& counters = MakeChild(uiRoot, "Counters");
    GameObject& horseshoeBank = MakeChild(counters, "HorseshoeCounter");
    GameObject& gemBank = MakeChild(counters, "GemCounter");
    GameObject& globalXpBank = MakeChild(counters, "GlobalXPCounter");
    GameObject& horseXpBank = MakeChild(counters, "HorseXPCounter");
    GameObject& foodBank = MakeChild(counters, "FoodCounter");
    GameObject& energyBank = MakeChild(counters, "EnergyCounter");
    // Five banks stand in a row at y 320 and food alone stands at the bottom right, at y -320.
    // These objects double as the framework's bank anchors below, so moving one moves the place
    // the framework knows for that currency too.
    horseshoeBank.transform().SetLocalPosition(engine::Vector3(-500, 320, 0));
    gemBank.transform().SetLocalPosition(engine::Vector3(-300, 320, 0));
    globalXpBank.transform().SetLocalPosition(engine::Vector3(0, 320, 0));
    horseXpBank.transform().SetLocalPosition(engine::Vector3(300, 320, 0));
    foodBank.transform().SetLocalPosition(engine::Vector3(500, -320, 0));
    energyBank.transform().SetLocalPosition(engine::Vector3(500, 320, 0));

    // The stock at a glance beside the food anchor: an icon and a count per food.
    auto& foodCounters = MakeChild(counters, "FoodCounters").AddComponent<FoodCounters>();
    foodCounters.gameObject().transform().SetLocalPosition(engine::Vector3(200, -320, 0));
    // The framework's template names drive this loop: each string names the child object and its
    // sprite, so a food added to that list gets an icon and a count here without further code.
    const auto& foods = UIFramework::COLLECT_FOOD_TEMPLATES;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        GameObject& food = MakeChild(foodCounters.gameObject(), foods[i]);
        // Foods run to the right in steps of 60 from the parent's x of 200: the third one (i = 2)
        // is at local x 120, which is 320 within "Counters".
        food.transform().SetLocalPosition(engine::Vector3(60.0f * static_cast<float>(i), 0, 0));
        auto& icon = food.AddComponent<engine::ui::UISprite>();
        icon.spriteName = foods[i];
        // The icon and the label are appended in the same pass, so an index means the same food in
        // both lists. Adding to one list without the other would pair icons with the wrong counts.
        foodCounters.foodIcons.emplace_back(&icon);
        foodCounters.foodCountLabels.emplace_back(&MakeLabel("Count", food.transform(), ""));
    }

    // The count labels are components of the bank objects themselves, so a number stands exactly
    // at its bank's anchor.
    auto& horseshoeCount = horseshoeBank.AddComponent<engine::ui::UILabel>();
    auto& gemCount = gemBank.AddComponent<engine::ui::UILabel>();
    GameObject& playerBar = MakeChild(uiRoot, kPlayerXPName);
    BarDisplay& playerXP = MakeBar(playerBar, "PlayerXPBar", engine::Vector3(0, 290, 0));
    auto& playerLevel = MakeLabel("PlayerLevel", playerBar.transform(), "");
    GameObject& bars = MakeChild(uiRoot, "Bars");
    BarDisplay& horseXP = MakeBar(bars, "HorseXPBar", engine::Vector3(300, 290, 0));
    auto& horseLevel = MakeLabel("HorseLevel", bars.transform(), "");
    BarDisplay& energy = MakeBar(bars, "EnergyBar", engine::Vector3(500, 290, 0));
    GameObject& vip = MakeChild(uiRoot, "VipBar");
    BarDisplay& vipPoints = MakeBar(vip, "VipPointsBar", engine::Vector3(0, 260, 0));
    auto& vipLevel = MakeLabel("VipLevel", vip.transform(), "");
    // Runs after the bar and the level label have been put under the anchor, so that both are
    // there when the call is made.
    UIFramework::DeactivateArray(vip);
    // The panel comes back in two parts: the UI goes to the framework, and the skip button goes
    // out through the result for the scene builder to wire.
    const TimeDelayPanel timer = MakeTimeDelayPanel(uiRoot, "TimeDelay");
    MainScene::TimeDelayUI& timeDelay = timer.ui;
    // The panel's items wait off screen; a view moves them in with the timer it shows.
    UIFramework::DeactivateArray(timeDelay.gameObject());

    GameObject& scripts = GameObject::Create(kScriptsName);
    scripts.tag = kScriptsTag;
    auto& framework = scripts.AddComponent<UIFramework>();
    framework.uiRoot = uiRoot;
    framework.rootCamera = uiCamera;
    framework.info = info;
    framework.reward = reward;
    framework.quests = quests;
    framework.events = events;
    framework.farm = farm;
    framework.feed = feed;
    framework.horseshoeBank = horseshoeBank;
    framework.gemBank = gemBank;
    framework.globalXpBank = globalXpBank;
    framework.horseXpBank = horseXpBank;
    framework.foodBank = foodBank;
    framework.energyBank = energyBank;
    framework.timeDelay = timeDelay;
    scripts.AddComponent<WindowStack>();
    scripts.AddComponent<CollectController>();
    auto& currency = scripts.AddComponent<CurrencyDisplay>();
    currency.horseshoeCount = horseshoeCount;
    currency.gemCount = gemCount;
    // The display components go on the bars' own objects, while the VIP controller goes on the
    // "VipBar" anchor that holds the bar and the level.
    playerXP.gameObject().AddComponent<PlayerXPDisplay>().playerLevel = playerLevel;
    auto& vipController = vip.AddComponent<VipPointsController>();
    vipPoints.gameObject().AddComponent<VipPointsBar>().vipLevelLabel = vipLevel;

    GameObject& hub = GameObject::Create(kGameControllerName);
    hub.tag = kGameControllerTag;
    auto& oversight = hub.AddComponent<OversightModel>();
    auto& barController = hub.AddComponent<BarController>();
    barController.horseLevel = horseLevel;
    barController.xpBar = horseXP;
    barController.energyBar = energy;
    // The struct is filled by position, so this order must follow its declaration. Neighbours
    // often share a type (counters and bars, horseXP and energy), and swapping two of those would
    // still compile. Note the names: the local "hub" object fills gameController, while the field
    // called hub receives the OversightModel.
    return PlayScaffold{uiRoot,     uiCamera, scripts,   framework, currency, hub,      oversight, barController,
                        counters,   bars,     horseXP,   energy,    playerBar, playerXP, vipController,
                        timer.skip};
}

}
