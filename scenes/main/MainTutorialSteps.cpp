#include "scenes/main/MainSceneFeatures.h"

#include "scenes/TutorialKit.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventFrame.h"
#include "onboarding/intro/MainSceneEventController.h"
#include "onboarding/intro/SkipButtonFrame.h"
#include "onboarding/steps/AppleClaimFrame.h"
#include "onboarding/steps/AppleTimerFrame.h"
#include "onboarding/steps/ClaimQuestFrame.h"
#include "onboarding/steps/DisableHorseViewFrame.h"
#include "onboarding/steps/DragFoodToHorseFrame.h"
#include "onboarding/steps/EnableHorseViewFrame.h"
#include "onboarding/steps/EnergyBarFrame.h"
#include "onboarding/steps/ExitFarmUIFrame.h"
#include "onboarding/steps/FarmFoodFrame.h"
#include "onboarding/steps/FirstHorseClaimedFrame.h"
#include "onboarding/steps/GlobalXPButtonFrame.h"
#include "onboarding/steps/GoToRaceSceneFrame.h"
#include "onboarding/steps/HorsePurchaseFrame.h"
#include "onboarding/steps/LevelUpPanelFrame.h"
#include "onboarding/steps/ProgressPanelFrame.h"
#include "onboarding/steps/QuestAchievedFrame.h"
#include "onboarding/steps/QuestLogFrame.h"
#include "onboarding/steps/QuestsButtonFrame.h"
#include "onboarding/steps/ShopButtonFrame.h"
#include "onboarding/steps/SkipGemCostFrame.h"
#include "onboarding/steps/TutorialFinishedFrame.h"
#include "onboarding/steps/WalkHorseAroundFrame.h"
#include "onboarding/steps/WelcomeFrame.h"

#include "core/hub/OversightModel.h"
#include "mainscene/farms/FarmController.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/follow/FollowTargetGenerator.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/stables/StableController.h"
#include "shop/horses/ShopController.h"
#include "shop/levels/PlayerLevelProgress.h"
#include "mainscene/stables/StablesUI.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestsUI.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIGrid.h"

#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Where the walk-around step's marker stands: on open ground north-west of the tutorial's two
// spawn points, clear of the farm plots (a tap there would reach the plot, not the ground) and of
// the buttons at the screen's edges.
constexpr Vector3 kMarkerPosition{-11.0f, 0.0f, 17.0f};
constexpr const char* kMarkerName = "TutorialMarker";
// A flat disc on the ground, drawn so the main camera shows it; without a collider a tap on it
// reaches the ground beneath and rides the horse there.
constexpr engine::Bounds kMarkerBounds{Vector3(0.0f, 0.05f, 0.0f), Vector3(1.5f, 0.1f, 1.5f)};
constexpr const char* kAppleSprite = "food1";
constexpr int kBottomAnchor = 0;

// The scene's main-scene tutorial event, made by the tutorial's own feature.
TutorialEvent* MainEvent() {
    for (auto* event : engine::Object::FindObjectsOfType<TutorialEvent>())
        if (event->uniqueEventName == MainSceneEventController::MAIN_EVENT) return event;
    return nullptr;
}

// A widget under the UI root, found also while it waits hidden for its panel.
GameObject* Target(const MainSceneParts& parts, std::string_view path) {
    engine::Transform* found = parts.scaffold.uiRoot.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

}

void AddMainTutorialSteps(const MainSceneParts& parts) {
    TutorialEvent* event = MainEvent();
    if (!event) return;
    GameObject& scripts = parts.scaffold.scripts;
    auto* shell = scripts.GetComponent<MainViewGUICallerScript>();
    auto* navigator = engine::Object::FindObjectOfType<MainViewNavigator>();
    auto* follow = scripts.GetComponent<FollowTargetGenerator>();
    auto* framework = scripts.GetComponent<UIFramework>();
    auto* farm = engine::Object::FindObjectOfType<FarmUI>();
    auto* feed = engine::Object::FindObjectOfType<FeedUI>();
    auto* quests = engine::Object::FindObjectOfType<QuestController>();
    auto* questsUI = engine::Object::FindObjectOfType<QuestsUI>();
    GameObject* questGrid = questsUI && questsUI->questsGrid ? &questsUI->questsGrid->gameObject() : nullptr;
    GameObject* farmApple = farm && farm->foodTypesParent && farm->foodTypesParent->childCount() > 0
                                ? &farm->foodTypesParent->GetChild(0)->gameObject()
                                : nullptr;
    GameObject* feedApple = feed && !feed->foodDragDropItems.empty() && feed->foodDragDropItems[0]
                                ? &feed->foodDragDropItems[0]->gameObject()
                                : nullptr;
    const std::string arrowTemplate = PointingArrow::TEMPLATE;

    GameObject& marker = GameObject::Create(kMarkerName);
    marker.transform().SetPosition(kMarkerPosition);
    marker.AddComponent<engine::render::MeshRenderer>().localBounds = kMarkerBounds;
    marker.SetActive(false);

    TutorialEvent& steps = *event;
    AddTutorialStep<WelcomeFrame>(steps, "Welcome").mainViewGUI = shell;
    auto& skip = AddTutorialStep<SkipButtonFrame>(steps, "Skip");
    if (auto* tutorial = engine::Object::FindObjectOfType<MainSceneEventController>())
        skip.tutorialSkipButton = tutorial->tutorialSkipButton;
    AddTutorialStep<DisableHorseViewFrame>(steps, "DisableHorseView").mainMenuGUI = shell;
    auto& walk = AddTutorialStep<WalkHorseAroundFrame>(steps, "Walk", kTopDialogueAnchor);
    walk.mainViewGUI = shell;
    walk.moveToPoint = marker;
    walk.nav = navigator;
    walk.followTargetGenerator = follow;
    walk.arrowPrefab = arrowTemplate;
    AddTutorialStep<EnergyBarFrame>(steps, "Energy", kTopDialogueAnchor, Target(parts, "Bars/EnergyBar"));
    AddTutorialStep<QuestsButtonFrame>(steps, "QuestsButton", kBottomAnchor, Target(parts, "BottomRight/QuestsButton")).mainViewGUI =
        shell;
    auto& farmQuest = AddTutorialStep<QuestLogFrame>(steps, "FarmQuest");
    farmQuest.questController = quests;
    farmQuest.questGrid = questGrid;
    farmQuest.questTypeToEnable = QuestType::FARM_FOOD;
    auto& plant = AddTutorialStep<FarmFoodFrame>(steps, "PlantApple");
    plant.farmUI = farm;
    plant.mainViewNav = navigator;
    plant.food1 = farmApple;
    plant.availSlotsGrid = farm && farm->availableSlotsParent ? &farm->availableSlotsParent->gameObject() : nullptr;
    plant.appleSpriteName = kAppleSprite;
    auto& timer = AddTutorialStep<AppleTimerFrame>(steps, "AppleTimer");
    timer.farmController = engine::Object::FindObjectOfType<FarmController>();
    timer.farmUI = farm;
    AddTutorialStep<AppleClaimFrame>(steps, "AppleClaim").farmUI = farm;
    AddTutorialStep<ExitFarmUIFrame>(steps, "ExitFarm").mainViewGUI = shell;
    AddTutorialStep<EnableHorseViewFrame>(steps, "EnableHorseView").mainMenuGUI = shell;
    auto& feedQuest = AddTutorialStep<QuestLogFrame>(steps, "FeedQuest");
    feedQuest.questController = quests;
    feedQuest.questGrid = questGrid;
    feedQuest.questTypeToEnable = QuestType::FEED_HORSE;
    auto& drag = AddTutorialStep<DragFoodToHorseFrame>(steps, "DragFood");
    drag.feedUI = feed;
    drag.mainViewUI = shell;
    drag.food1 = feedApple;
    drag.appleSpriteName = kAppleSprite;
    AddTutorialStep<QuestAchievedFrame>(steps, "QuestAchieved").mainMenuGUI = shell;
    for (int claim = 0; claim < 2; ++claim) {
        auto& step = AddTutorialStep<ClaimQuestFrame>(steps, "ClaimQuest");
        step.questController = quests;
        step.questsUI = questsUI;
    }
    AddTutorialStep<LevelUpPanelFrame>(steps, "LevelUp").mainViewGUI = shell;
    auto* levelProgress = engine::Object::FindObjectOfType<PlayerLevelProgress>();
    AddTutorialStep<GlobalXPButtonFrame>(steps, "GlobalXP", kTopDialogueAnchor, Target(parts, "PlayerXP/PlayerXPBar"))
        .playerLevelProgress = levelProgress;
    AddTutorialStep<ProgressPanelFrame>(steps, "ProgressPanel").playerLevelProgress = levelProgress;
    auto& shop = AddTutorialStep<ShopButtonFrame>(steps, "ShopButton", kBottomAnchor, Target(parts, "BottomLeft/ShopButton"));
    shop.mainViewGUI = shell;
    shop.shopController = engine::Object::FindObjectOfType<ShopController>();
    if (auto* stables = Target(parts, "BottomLeft/StablesButton")) shop.uiToExclude.emplace_back(stables);
    auto& purchase = AddTutorialStep<HorsePurchaseFrame>(steps, "HorsePurchase");
    purchase.stableController = engine::Object::FindObjectOfType<StableController>();
    purchase.mainViewGUI = shell;
    if (auto* horseShop = engine::Object::FindObjectOfType<ShopController>(); horseShop && horseShop->buyHorseGrid)
        purchase.HorsePurchaseGrid = horseShop->buyHorseGrid->gameObject();
    auto& delivery = AddTutorialStep<SkipGemCostFrame>(steps, "SkipGemCost", kTopDialogueAnchor, Target(parts, "TimeDelay/SkipButton"));
    delivery.timeDelayUI = framework ? framework->timeDelay.Get() : nullptr;
    delivery.mainViewGUI = shell;
    delivery.stablesUI = engine::Object::FindObjectOfType<StablesUI>();
    delivery.oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    AddTutorialStep<FirstHorseClaimedFrame>(steps, "FirstHorse", kTopDialogueAnchor,
                                           Target(parts, "StablesBottomLeft/StablesReturn"))
        .mainViewGUI = shell;
    auto& finished = AddTutorialStep<TutorialFinishedFrame>(steps, "Finished");
    finished.mainViewGUI = shell;
    finished.mainUI = engine::Object::FindObjectOfType<MenuUI>();
    AddTutorialStep<QuestsButtonFrame>(steps, "QuestsButton", kBottomAnchor, Target(parts, "BottomRight/QuestsButton")).mainViewGUI =
        shell;
    auto& race = AddTutorialStep<GoToRaceSceneFrame>(steps, "RaceQuest");
    race.oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    race.questGrid = questGrid;
}

}
