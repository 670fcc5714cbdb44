#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "core/bars/PlayerXPDisplay.h"
#include "core/flow/ProfileReset.h"
#include "horses/feeding/FoodBank.h"
#include "horses/feeding/FoodCounters.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Stores.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "ui/CollectController.h"
#include "ui/DestroyUIObject.h"
#include "ui/DialogPanel.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"
#include "ui/VipPointsBar.h"
#include "ui/VipPointsController.h"
#include "ui/iPhoneXCameraAdjuster.h"

#include <array>
#include <string>

namespace stallwend::scenes {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;

namespace {

constexpr std::array<const char*, 5> kRewardRows = {"RewardRow_Horseshoes", "RewardRow_Gems", "RewardRow_GlobalXP",
                                                    "RewardRow_HorseXP", "RewardRow_Energy"};
constexpr std::array<const char*, 5> kBankIcons = {"CollectIcon_Horseshoe", "CollectIcon_Gem", "CollectIcon_GlobalXP",
                                                   "CollectIcon_HorseXP", "CollectIcon_Energy"};
constexpr std::array<const char*, 5> kFoodIcons = {"CollectIcon_Apple", "CollectIcon_Carrot", "CollectIcon_Banana",
                                                   "CollectIcon_Pumpkin", "CollectIcon_Watermelon"};

GameObject& Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

DynamicLocalizedUILabel& LocalizedLabel(GameObject& object) {
    object.AddComponent<engine::ui::UILabel>();
    object.AddComponent<engine::l10n::LocalizedTermParameters>();
    object.AddComponent<engine::l10n::LocalizedTerm>();
    return object.AddComponent<DynamicLocalizedUILabel>();
}

// A panel item that pops in by scale and alpha, as the framework plays it.
GameObject& PopItem(GameObject& panel, const char* name) {
    GameObject& item = Child(panel, name);
    auto& scale = item.AddComponent<engine::ui::TweenScale>();
    scale.from = engine::Vector3(0.01f, 0.01f, 1);
    scale.to = engine::Vector3::one;
    scale.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    scale.SetEnabled(false);
    auto& fade = item.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    fade.SetEnabled(false);
    item.SetActive(false);
    return item;
}

engine::ui::UIButton& Button(GameObject& panel, const char* name, const char* labelName) {
    GameObject& item = PopItem(panel, name);
    item.AddComponent<engine::ui::UISprite>().spriteName = "button";
    item.AddComponent<engine::ui::UIBoxCollider>();
    auto& button = item.AddComponent<engine::ui::UIButton>();
    LocalizedLabel(Child(item, labelName));
    return button;
}

void BuildRewardRow(GameObject& row, const char* sprite) {
    row.AddComponent<engine::ui::UISprite>().spriteName = sprite;
    Child(row, "Amount").AddComponent<engine::ui::UILabel>();
}

void BuildDialog(GameObject& root, bool secondButton) {
    auto& dialog = root.AddComponent<DialogPanel>();
    dialog.header = LocalizedLabel(PopItem(root, "Header"));
    dialog.body = LocalizedLabel(PopItem(root, "Body"));
    dialog.image = PopItem(root, "Image").AddComponent<engine::ui::UISprite>();
    dialog.button1 = Button(root, "Button1", "Button1Label");
    if (secondButton) dialog.button2 = Button(root, "Button2", "Button2Label");
    dialog.closeButton = Button(root, "CloseButton", "CloseLabel");
}

// An icon that flies by itself when made and ends on arrival.
void BuildCollectIcon(GameObject& root, const char* sprite) {
    root.AddComponent<engine::ui::UISprite>().spriteName = sprite;
    auto& flight = root.AddComponent<engine::ui::TweenPosition>();
    flight.duration = 0.6f;
    flight.worldSpace = true;
    auto& end = root.AddComponent<DestroyUIObject>();
    flight.onFinished.Add(end, "Destroy");
}

// A bar with its "value/max" label as the third child.
BarDisplay& Bar(GameObject& parent, const char* name, engine::Vector3 at) {
    GameObject& bar = Child(parent, name);
    bar.transform().SetLocalPosition(at);
    bar.AddComponent<engine::ui::UIProgressBar>();
    Child(bar, "Background").AddComponent<engine::ui::UISprite>().spriteName = "bar_back";
    Child(bar, "Foreground").AddComponent<engine::ui::UISprite>().spriteName = "bar_fill";
    Child(bar, "Fraction").AddComponent<engine::ui::UILabel>();
    return bar.AddComponent<BarDisplay>();
}

// The finish-early panel of timers, with its parts in the order the panel reads them.
MainScene::TimeDelayUI& TimeDelayPanel(GameObject& uiRoot) {
    GameObject& panel = Child(uiRoot, "TimeDelay");
    Child(panel, "Background").AddComponent<engine::ui::UISprite>().spriteName = "panel";
    Child(panel, "Progress").AddComponent<engine::ui::UIProgressBar>();
    MakeLabel("Countdown", panel.transform(), "");
    GameObject& skip = Child(panel, "SkipButton");
    skip.AddComponent<engine::ui::UIBoxCollider>().size = {160, 60};
    auto& button = skip.AddComponent<engine::ui::UIButton>();
    LocalizedLabel(Child(skip, "SkipLabel")).SetTextFromTerm("TimeDelay_Skip");
    MakeLabel("Price", skip.transform(), "");
    LocalizedLabel(Child(panel, "Description"));
    auto& ui = panel.AddComponent<MainScene::TimeDelayUI>();
    button.onClick.Add(ui, "SkipTimeDelay");
    panel.SetActive(false);
    return ui;
}

}

void RegisterHubModels(engine::Runtime& runtime) {
    runtime.Single<HubModels>().Register(HubModels::Slot::FoodBank, [](OversightModel&, engine::prefs::Stores& stores) {
        return HubModels::Built().Add<FoodBank, FoodStock>(std::make_shared<FoodBank>(stores.Arrays()));
    });
    auto& reset = runtime.Single<ProfileReset>();
    reset.DropOnWipe<HorseDataManager>();
    reset.DropOnWipe<MainScene::UnlockedAccessoryHolder>();
}

void RegisterPlayTemplates(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    for (const char* row : kRewardRows)
        templates.Register(row, [row](GameObject& root) { BuildRewardRow(root, row); });
    templates.Register(kDialogTemplate1, [](GameObject& root) { BuildDialog(root, true); });
    templates.Register(kDialogTemplate2, [](GameObject& root) { BuildDialog(root, false); });
    templates.Register(kDialogTemplate3, [](GameObject& root) { BuildDialog(root, true); });
    for (const char* icon : kBankIcons)
        templates.Register(icon, [icon](GameObject& root) { BuildCollectIcon(root, icon); });
    for (const char* icon : kFoodIcons)
        templates.Register(icon, [icon](GameObject& root) { BuildCollectIcon(root, icon); });
}

PlayScaffold AddPlayScaffold(engine::Scene&) {
    RegisterPlayTemplates(engine::Runtime::Current());
    RegisterHubModels(engine::Runtime::Current());

    GameObject& uiRoot = GameObject::Create(kUIRootName);
    uiRoot.AddComponent<engine::ui::UIRoot>();
    auto& notch = uiRoot.AddComponent<iPhoneXCameraAdjuster>();
    notch.uiCamera = &uiRoot.AddComponent<engine::ui::UICamera>();
    uiRoot.AddComponent<iPhoneXContent>();

    GameObject& info = Child(uiRoot, "Info");
    info.transform().SetLocalPosition(engine::Vector3(0, 250, 0));
    GameObject& infoItem = PopItem(info, "InfoBackground");
    infoItem.AddComponent<engine::ui::UISprite>().spriteName = "info";
    LocalizedLabel(Child(infoItem, "InfoLabel"));

    GameObject& reward = Child(uiRoot, "Reward");
    GameObject& grid = PopItem(reward, "RewardGrid");
    grid.AddComponent<engine::ui::UIGrid>().cellWidth = 120;

    GameObject& quests = Child(uiRoot, "Quests");
    GameObject& events = Child(uiRoot, "Events");
    GameObject& farm = Child(uiRoot, "Farm");
    GameObject& feed = Child(uiRoot, "Feed");

    GameObject& counters = Child(uiRoot, "Counters");
    GameObject& horseshoeBank = Child(counters, "HorseshoeCounter");
    GameObject& gemBank = Child(counters, "GemCounter");
    GameObject& globalXpBank = Child(counters, "GlobalXPCounter");
    GameObject& horseXpBank = Child(counters, "HorseXPCounter");
    GameObject& foodBank = Child(counters, "FoodCounter");
    GameObject& energyBank = Child(counters, "EnergyCounter");
    horseshoeBank.transform().SetLocalPosition(engine::Vector3(-500, 320, 0));
    gemBank.transform().SetLocalPosition(engine::Vector3(-300, 320, 0));
    globalXpBank.transform().SetLocalPosition(engine::Vector3(0, 320, 0));
    horseXpBank.transform().SetLocalPosition(engine::Vector3(300, 320, 0));
    foodBank.transform().SetLocalPosition(engine::Vector3(500, -320, 0));
    energyBank.transform().SetLocalPosition(engine::Vector3(500, 320, 0));

    // The stock at a glance beside the food anchor: an icon and a count per food.
    auto& foodCounters = Child(counters, "FoodCounters").AddComponent<FoodCounters>();
    foodCounters.gameObject().transform().SetLocalPosition(engine::Vector3(200, -320, 0));
    for (std::size_t i = 0; i < kFoodIcons.size(); ++i) {
        GameObject& food = Child(foodCounters.gameObject(), kFoodIcons[i]);
        food.transform().SetLocalPosition(engine::Vector3(60.0f * static_cast<float>(i), 0, 0));
        auto& icon = food.AddComponent<engine::ui::UISprite>();
        icon.spriteName = kFoodIcons[i];
        foodCounters.foodIcons.emplace_back(&icon);
        foodCounters.foodCountLabels.emplace_back(&MakeLabel("Count", food.transform(), ""));
    }

    auto& horseshoeCount = horseshoeBank.AddComponent<engine::ui::UILabel>();
    auto& gemCount = gemBank.AddComponent<engine::ui::UILabel>();
    GameObject& bars = Child(uiRoot, "Bars");
    BarDisplay& playerXP = Bar(bars, "PlayerXPBar", engine::Vector3(0, 290, 0));
    auto& playerLevel = MakeLabel("PlayerLevel", bars.transform(), "");
    BarDisplay& horseXP = Bar(bars, "HorseXPBar", engine::Vector3(300, 290, 0));
    auto& horseLevel = MakeLabel("HorseLevel", bars.transform(), "");
    BarDisplay& energy = Bar(bars, "EnergyBar", engine::Vector3(500, 290, 0));
    GameObject& vip = Child(uiRoot, "VipBar");
    BarDisplay& vipPoints = Bar(vip, "VipPointsBar", engine::Vector3(0, 260, 0));
    auto& vipLevel = MakeLabel("VipLevel", vip.transform(), "");
    UIFramework::DeactivateArray(vip);
    MainScene::TimeDelayUI& timeDelay = TimeDelayPanel(uiRoot);

    GameObject& scripts = GameObject::Create(kScriptsName);
    scripts.tag = kScriptsTag;
    auto& framework = scripts.AddComponent<UIFramework>();
    framework.uiRoot = uiRoot;
    framework.rootCamera = uiRoot.GetComponent<engine::ui::UICamera>();
    framework.info = info;
    framework.reward = reward;
    framework.quests = quests;
    framework.events = events;
    framework.farm = farm;
    framework.feed = feed;
    framework.horseshoeReward = kRewardRows[0];
    framework.gemReward = kRewardRows[1];
    framework.globalXPReward = kRewardRows[2];
    framework.horseXPReward = kRewardRows[3];
    framework.energyReward = kRewardRows[4];
    framework.dialog1 = kDialogTemplate1;
    framework.dialog2 = kDialogTemplate2;
    framework.dialog3 = kDialogTemplate3;
    framework.collectHorseshoe = kBankIcons[0];
    framework.collectGem = kBankIcons[1];
    framework.collectGlobalXP = kBankIcons[2];
    framework.collectHorseXP = kBankIcons[3];
    framework.collectEnergy = kBankIcons[4];
    for (std::size_t i = 0; i < kFoodIcons.size(); ++i) framework.collectFoodPrefabs[i] = kFoodIcons[i];
    framework.horseshoeBank = horseshoeBank;
    framework.gemBank = gemBank;
    framework.globalXpBank = globalXpBank;
    framework.horseXpBank = horseXpBank;
    framework.foodBank = foodBank;
    framework.energyBank = energyBank;
    framework.timeDelay = timeDelay;
    scripts.AddComponent<CollectController>();
    auto& currency = scripts.AddComponent<CurrencyDisplay>();
    currency.horseshoeCount = horseshoeCount;
    currency.gemCount = gemCount;
    playerXP.gameObject().AddComponent<PlayerXPDisplay>().playerLevel = playerLevel;
    vip.AddComponent<VipPointsController>();
    vipPoints.gameObject().AddComponent<VipPointsBar>().vipLevelLabel = vipLevel;

    GameObject& hub = GameObject::Create(kGameControllerName);
    hub.tag = kGameControllerTag;
    hub.AddComponent<OversightModel>();
    auto& barController = hub.AddComponent<BarController>();
    barController.horseLevel = horseLevel;
    barController.xpBar = horseXP;
    barController.energyBar = energy;
    return PlayScaffold{uiRoot, scripts, hub};
}

}
