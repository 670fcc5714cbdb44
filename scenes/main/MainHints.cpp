/*
 * Wires up the player guidance once the rest of the main scene stands. HelpPointer and GameGuider
 * share the "Hints" object, the arrow template, the hub and the shell, and the guider also holds
 * the pointer. FollowViewMovementGuide stands on its own object with its marker template. Nearly
 * all targets come from the results of earlier steps, so shell, feeding, farms, stables, level
 * rewards and tutorial must be added before this.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/hints/FollowViewMovementGuide.h"
#include "onboarding/hints/GameGuider.h"
#include "onboarding/hints/HelpPointer.h"
#include "onboarding/intro/MainSceneEventController.h"

#include "core/bars/BarDisplay.h"
#include "core/hub/OversightModel.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesCamera.h"
#include "shop/levels/PlayerLevelProgress.h"
#include "scenes/main/MainMapContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The stables drag gesture: across the middle of the screen, left to right.
constexpr Vector3 kStablesDragFrom{-200.0f, -100.0f, 0.0f};
// With the start at x -200 and the same height, this makes a level drag of 400 units.
constexpr Vector3 kStablesDragTo{200.0f, -100.0f, 0.0f};
// How high above the horse the follow view's marker rays start.
constexpr float kMarkerRayHeight = 20.0f;

}

void AddMainHints(const MainSceneParts& parts, const MainShell& main, const MainFeeding& feeding,
                  const MainFarms& farms, const MainStables& stables, const MainLevelRewards& levelRewards,
                  const MainTutorial& tutorial) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    MainViewGUICallerScript& shell = main.shell;
    OversightModel& hub = parts.scaffold.hub;
    GameObject& hints = GameObject::Create("Hints");

    auto& pointer = hints.AddComponent<HelpPointer>();
    pointer.arrowPrefab = PointingArrow::TEMPLATE;
    pointer.uiRootTransform = uiRoot.transform();
    pointer.stableUpgradeButton = stables.upgradeButton.gameObject();
    pointer.farmUpgradeButton = farms.upgradeButton.gameObject();
    // The race target is the shell's menu button, not the feed panel's own race button.
    pointer.raceHorseButton = main.menuButton;
    // An empty item still adds a null entry, so that index i in foodTransforms means the same food
    // as index i in foodDragDropItems.
    for (auto& item : feeding.ui.foodDragDropItems) pointer.foodTransforms.emplace_back(item ? &item->gameObject() : nullptr);
    pointer.oversightModel = hub;
    pointer.mainViewGUI = shell;

    auto& guide = hints.AddComponent<GameGuider>();
    guide.arrowPrefab = PointingArrow::TEMPLATE;
    guide.questButton = main.questsButton;
    guide.playerLevelBar = parts.scaffold.playerXPBar.gameObject();
    guide.dragSpriteName = PointingArrow::FINGER_SPRITE;
    guide.UIRootTransform = uiRoot.transform();
    guide.fromOffsetFromRootCenter = kStablesDragFrom;
    guide.dragTooOffsetFromRootCenter = kStablesDragTo;
    guide.oversightModel = hub;
    guide.mainViewGUI = shell;
    guide.mainSceneEventController = tutorial.controller;
    // The pointer is built above the guider because it is needed here.
    guide.helpPointer = pointer;
    guide.farmUI = farms.ui;
    guide.availSlotsGrid = farms.slotsGrid;
    // The apple is the first item MakeFoods creates, and slotsGrid is the grid its food slots go
    // into.
    guide.food1 = farms.apple;
    guide.stablesCamera = stables.camera;
    guide.playerLevelProgress = levelRewards.progress;

    GameObject& movement = GameObject::Create("FollowViewMovementGuide");
    auto& moveGuide = movement.AddComponent<FollowViewMovementGuide>();
    moveGuide.markerPrefab = kMoveMarkerTemplate;
    moveGuide.mainViewGUI = shell;
    moveGuide.rayheight = kMarkerRayHeight;
}

}
