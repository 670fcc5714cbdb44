#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/hints/FollowViewMovementGuide.h"
#include "onboarding/hints/GameGuider.h"
#include "onboarding/hints/HelpPointer.h"
#include "onboarding/intro/MainSceneEventController.h"

#include "core/hub/OversightModel.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/FoodDragDropItem.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesCamera.h"
#include "mainscene/stables/StablesUI.h"
#include "shop/levels/PlayerLevelProgress.h"
#include "scenes/main/MainMapContent.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The stables drag gesture: across the middle of the screen, left to right.
constexpr Vector3 kStablesDragFrom{-200.0f, -100.0f, 0.0f};
constexpr Vector3 kStablesDragTo{200.0f, -100.0f, 0.0f};
// How high above the horse the follow view's marker rays start.
constexpr float kMarkerRayHeight = 20.0f;

template <class T>
T* Found() {
    return engine::Object::FindObjectOfType<T>();
}

}

void AddMainHints(const MainSceneParts& parts) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    auto* shell = parts.scaffold.scripts.GetComponent<MainViewGUICallerScript>();
    auto* hub = Found<OversightModel>();
    auto* farm = Found<FarmUI>();
    auto* feed = Found<FeedUI>();
    GameObject& hints = GameObject::Create("Hints");

    auto& pointer = hints.AddComponent<HelpPointer>();
    pointer.arrowPrefab = PointingArrow::TEMPLATE;
    pointer.uiRootTransform = uiRoot.transform();
    if (auto* stables = Found<StablesUI>(); stables && stables->upgradeStableGroup)
        if (engine::Transform* upgrade = stables->upgradeStableGroup->transform().Find("UpgradeButton"))
            pointer.stableUpgradeButton = upgrade->gameObject();
    if (farm && farm->upgradeFarmGroup)
        if (engine::Transform* upgrade = farm->upgradeFarmGroup->transform().Find("UpgradeFarmButton"))
            pointer.farmUpgradeButton = upgrade->gameObject();
    pointer.raceHorseButton = GameObject::Find("MenuButton");
    if (feed)
        for (auto& item : feed->foodDragDropItems) pointer.foodTransforms.emplace_back(item ? &item->gameObject() : nullptr);
    pointer.oversightModel = hub;
    pointer.mainViewGUI = shell;

    auto& guide = hints.AddComponent<GameGuider>();
    guide.arrowPrefab = PointingArrow::TEMPLATE;
    guide.questButton = GameObject::Find("UI Root/BottomRight/QuestsButton");
    guide.playerLevelBar = GameObject::Find("UI Root/PlayerXP/PlayerXPBar");
    guide.dragSpriteName = PointingArrow::FINGER_SPRITE;
    guide.UIRootTransform = uiRoot.transform();
    guide.fromOffsetFromRootCenter = kStablesDragFrom;
    guide.dragTooOffsetFromRootCenter = kStablesDragTo;
    guide.oversightModel = hub;
    guide.mainViewGUI = shell;
    guide.mainSceneEventController = Found<MainSceneEventController>();
    guide.helpPointer = pointer;
    guide.farmUI = farm;
    if (farm && farm->availableSlotsParent) guide.availSlotsGrid = farm->availableSlotsParent->gameObject();
    if (farm && farm->foodTypesParent && farm->foodTypesParent->childCount() > 0)
        guide.food1 = farm->foodTypesParent->GetChild(0)->gameObject();
    guide.stablesCamera = Found<StablesCamera>();
    guide.playerLevelProgress = Found<PlayerLevelProgress>();

    GameObject& movement = GameObject::Create("FollowViewMovementGuide");
    auto& moveGuide = movement.AddComponent<FollowViewMovementGuide>();
    moveGuide.markerPrefab = kMoveMarkerTemplate;
    moveGuide.mainViewGUI = shell;
    moveGuide.rayheight = kMarkerRayHeight;
}

}
