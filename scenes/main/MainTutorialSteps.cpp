/*
 * Writes out the tutorial: it adds the steps to the event made by AddMainTutorial and hands them
 * the panels, buttons and controllers they work with. The sequence leads from the welcome and a
 * ride to the marker, through planting, claiming and feeding an apple, to quest rewards, a
 * level-up, the first horse and the race quest. The steps are only wired here, from references
 * that the other scene builders return, so those builders must run first.
 */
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

#include "core/bars/BarDisplay.h"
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
#include "engine/ui/UIButton.h"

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
// The planting and the feeding step both use this sprite name, and the farm slot template's
// FoodIcon starts with the same one.
constexpr const char* kAppleSprite = "food1";
// An index into the anchors that AddTutorialDialogue lists, where entry 0 is (0, -220, 0). Three
// steps use it: both QuestsButton steps and ShopButton.
constexpr int kBottomAnchor = 0;

}

// AddTutorialStep returns a reference to the new step, so a single field is set in the same
// statement and several go through a local reference. The arguments after the name are optional:
// an anchor for the message box, then an object from the scene that belongs to the step.
void AddMainTutorialSteps(const MainSceneParts& parts, const MainTutorial& tutorial, const MainMapCamera& mapCamera,
                          const MainFollow& follow, const MainFeeding& feeding, const MainFarms& farms,
                          const MainStables& stables, const MainShell& main, const MainQuests& quests,
                          const MainShop& shop, const MainLevelRewards& levelRewards) {
    MainViewGUICallerScript& shell = main.shell;
    FarmUI& farm = farms.ui;
    const auto& feedFoods = feeding.ui.foodDragDropItems;
    // Null when the feeding panel has no foods or its first entry is unset. The DragFood step then
    // gets a null food1, and the apple is left out of its live controls.
    GameObject* feedApple = !feedFoods.empty() && feedFoods[0] ? &feedFoods[0]->gameObject() : nullptr;
    const std::string arrowTemplate = PointingArrow::TEMPLATE;

    GameObject& marker = GameObject::Create(kMarkerName);
    marker.transform().SetPosition(kMarkerPosition);
    // The bounds are relative to the marker's position, so in the world they cover x from -11.75
    // to -10.25, z from 16.25 to 17.75 and y from 0 to 0.1.
    marker.AddComponent<engine::render::MeshRenderer>().localBounds = kMarkerBounds;
    // The marker starts hidden. Only the Walk step receives it, as moveToPoint.
    marker.SetActive(false);

    TutorialEvent& steps = tutorial.event;
    AddTutorialStep<WelcomeFrame>(steps, "Welcome").mainViewGUI = shell;
    AddTutorialStep<SkipButtonFrame>(steps, "Skip").tutorialSkipButton = tutorial.controller.tutorialSkipButton;
    // Its counterpart, EnableHorseView, is added after ExitFarm, so the ride and the whole farm
    // part lie between the two. Moving one means checking the other.
    AddTutorialStep<DisableHorseViewFrame>(steps, "DisableHorseView").mainMenuGUI = shell;
    auto& walk = AddTutorialStep<WalkHorseAroundFrame>(steps, "Walk", kTopDialogueAnchor);
    walk.mainViewGUI = shell;
    walk.moveToPoint = marker;
    walk.nav = mapCamera.navigator;
    walk.followTargetGenerator = follow.targets;
    walk.arrowPrefab = arrowTemplate;
    AddTutorialStep<EnergyBarFrame>(steps, "Energy", kTopDialogueAnchor, &parts.scaffold.energyBar.gameObject());
    AddTutorialStep<QuestsButtonFrame>(steps, "QuestsButton", kBottomAnchor, &main.questsButton).mainViewGUI = shell;
    // FarmQuest here and FeedQuest below are the same kind of step with the same controller and
    // grid. They differ in the quest type they enable, FARM_FOOD or FEED_HORSE.
    auto& farmQuest = AddTutorialStep<QuestLogFrame>(steps, "FarmQuest");
    farmQuest.questController = quests.controller;
    farmQuest.questGrid = quests.grid;
    farmQuest.questTypeToEnable = QuestType::FARM_FOOD;
    auto& plant = AddTutorialStep<FarmFoodFrame>(steps, "PlantApple");
    plant.farmUI = farm;
    plant.mainViewNav = mapCamera.navigator;
    // This is the farm panel's apple. The DragFood step's food1 is a different object, the first
    // food of the feeding panel.
    plant.food1 = farms.apple;
    plant.availSlotsGrid = farms.slotsGrid;
    plant.appleSpriteName = kAppleSprite;
    // The step's controls: the apple and the slots it may be dropped on.
    plant.liveWhileRunning = {engine::Ref<GameObject>(&farms.apple), engine::Ref<GameObject>(&farms.slotsGrid)};
    auto& timer = AddTutorialStep<AppleTimerFrame>(steps, "AppleTimer");
    timer.farmController = farms.controller;
    timer.farmUI = farm;
    AddTutorialStep<AppleClaimFrame>(steps, "AppleClaim").farmUI = farm;
    AddTutorialStep<ExitFarmUIFrame>(steps, "ExitFarm").mainViewGUI = shell;
    AddTutorialStep<EnableHorseViewFrame>(steps, "EnableHorseView").mainMenuGUI = shell;
    auto& feedQuest = AddTutorialStep<QuestLogFrame>(steps, "FeedQuest");
    feedQuest.questController = quests.controller;
    feedQuest.questGrid = quests.grid;
    feedQuest.questTypeToEnable = QuestType::FEED_HORSE;
    auto& drag = AddTutorialStep<DragFoodToHorseFrame>(steps, "DragFood");
    drag.feedUI = feeding.ui;
    drag.mainViewUI = shell;
    drag.food1 = feedApple;
    drag.appleSpriteName = kAppleSprite;
    // The step's controls: the apple and the zone over the horse.
    if (feedApple) drag.liveWhileRunning.emplace_back(feedApple);
    // The drop zone is added whether or not there is an apple, so the list is never left empty.
    drag.liveWhileRunning.emplace_back(&feeding.dropZone);
    AddTutorialStep<QuestAchievedFrame>(steps, "QuestAchieved").mainMenuGUI = shell;
    // Two equal steps, matching the two quest types enabled above, FARM_FOOD and FEED_HORSE. They
    // also share one name, so a step's name does not identify it.
    for (int claim = 0; claim < 2; ++claim) {
        auto& step = AddTutorialStep<ClaimQuestFrame>(steps, "ClaimQuest");
        step.questController = quests.controller;
        step.questsUI = quests.ui;
    }
    AddTutorialStep<LevelUpPanelFrame>(steps, "LevelUp", kTopDialogueAnchor, &levelRewards.levelUpOk).mainViewGUI =
        shell;
    PlayerLevelProgress& levelProgress = levelRewards.progress;
    // This step and ProgressPanel share one PlayerLevelProgress but are given different objects:
    // here the XP bar, there the control that closes the progress panel.
    AddTutorialStep<GlobalXPButtonFrame>(steps, "GlobalXP", kTopDialogueAnchor, &parts.scaffold.playerXPBar.gameObject())
        .playerLevelProgress = levelProgress;
    AddTutorialStep<ProgressPanelFrame>(steps, "ProgressPanel", kTopDialogueAnchor, &levelRewards.progressClose)
        .playerLevelProgress = levelProgress;
    auto& shopButton = AddTutorialStep<ShopButtonFrame>(steps, "ShopButton", kBottomAnchor, &main.shopButton);
    shopButton.mainViewGUI = shell;
    shopButton.shopController = shop.controller;
    // The stables button goes on this step's exclusion list, while the shop button is the object
    // passed to the step itself.
    shopButton.uiToExclude.emplace_back(&main.stablesButton);
    auto& purchase = AddTutorialStep<HorsePurchaseFrame>(steps, "HorsePurchase");
    purchase.stableController = stables.controller;
    purchase.mainViewGUI = shell;
    purchase.HorsePurchaseGrid = shop.horseGrid;
    auto& delivery = AddTutorialStep<SkipGemCostFrame>(steps, "SkipGemCost", kTopDialogueAnchor,
                                                       &parts.scaffold.timeDelaySkip.gameObject());
    // The framework's timeDelay is read once, now. It must be set before this function runs, since
    // a panel assigned to the framework later would not reach this step.
    delivery.timeDelayUI = parts.scaffold.framework.timeDelay.Get();
    delivery.mainViewGUI = shell;
    delivery.stablesUI = stables.ui;
    delivery.oversightModel = parts.scaffold.hub;
    AddTutorialStep<FirstHorseClaimedFrame>(steps, "FirstHorse", kTopDialogueAnchor, &main.stablesReturn).mainViewGUI =
        shell;
    // Despite its name this is not the last step: a second QuestsButton step and RaceQuest are
    // added after it.
    auto& finished = AddTutorialStep<TutorialFinishedFrame>(steps, "Finished");
    finished.mainViewGUI = shell;
    finished.mainUI = main.menu;
    AddTutorialStep<QuestsButtonFrame>(steps, "QuestsButton", kBottomAnchor, &main.questsButton).mainViewGUI = shell;
    // Unlike the two QuestLogFrame steps, this one gets the quest grid and the hub but no quest
    // controller.
    auto& race = AddTutorialStep<GoToRaceSceneFrame>(steps, "RaceQuest");
    race.oversightModel = parts.scaffold.hub;
    race.questGrid = quests.grid;
}

}
