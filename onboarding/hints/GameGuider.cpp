/*
 * Runs the hints for a new player with one shared arrow that serves as pointer, drag finger and
 * apple picture. Start picks the hints by player level and profile mode, and three independent
 * parts then react to view, level, camera and farm events: the quest guide with its status, the
 * feed guide and the farm guide. Because they share the arrow, a part that is done turns the
 * picture back to the arrow before another uses it. Each part holds its subscriptions in tokens
 * and ends by resetting them.
 */
#include "onboarding/hints/GameGuider.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/hints/HelpPointer.h"
#include "onboarding/intro/MainSceneEventController.h"

#include "core/banks/XPandLevelBank.h"
#include "core/common/IntIdEventArgs.h"
#include "core/flow/ProfileMode.h"
#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/farms/FarmUI.h"
#include "mainscene/shell/LevelProgressPanel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/stables/StablesCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
constexpr engine::Vector3 FROM_THE_LEFT{-1.0f, 0.0f, 0.0f};
constexpr engine::Vector3 UP{0.0f, 1.0f, 0.0f};
}

// Listening begins in Awake, so a tutorial that completes before this object's Start is still
// heard. StartGuide may then run first from here and again from Start; its guideStarted check
// makes the second call harmless.
void GameGuider::Awake() {
    playerHasDragged = runtime().GetArrayPrefs().GetBool(PLAYER_HAS_DRAGGED_KEY);
    if (auto* controller = mainSceneEventController.Get())
        Listen(controller->TutorialComplete, [this](TutorialEvent*) { StartGuide(); });
}

void GameGuider::Start() {
    // Makes the arrow ahead of the first hint. HideArrow, ShowArrowPicture and FarmHintAfterDelay
    // read the reference directly and do not create one.
    Arrow();
    const int level = PlayerLevel();
    if (level > LAST_GUIDED_LEVEL) {
        // Past the guided levels: nothing to show, whatever the tutorial raises.
        guideEnded = true;
        HideArrow();
        return;
    }
    // Levels 2 to 7 get the quest guide alone; the feeding and planting hints are for level 1.
    if (level >= 2) {
        StartGuide();
        return;
    }
    const auto mode = ProfileModeKey::Read(runtime().GetPrefs());
    if (mode == ProfileMode::Game) {
        StartFeedGuide();
        StartFarmGuide();
        StartGuide();
        return;
    }
    // The tutorial runs: a normal completion starts the quest guide alone (TutorialComplete),
    // a skip all three.
    if (auto* controller = mainSceneEventController.Get()) {
        // No token is kept for these callbacks, so they may outlive the guide; each one checks the
        // Ref before using it.
        engine::Ref<GameGuider> self(this);
        controller->AppendToTutorialSkipped([self] {
            if (auto* guide = self.Get()) guide->StartFeedGuide();
        });
        controller->AppendToTutorialSkipped([self] {
            if (auto* guide = self.Get()) guide->StartGuide();
        });
        controller->AppendToTutorialSkipped([self] {
            if (auto* guide = self.Get()) guide->StartFarmGuide();
        });
    }
}

// Returns the existing arrow or makes one under the UI root. Callers must handle null, which comes
// back when no prefab is named, nothing is instantiated or the prefab has no PointingArrow.
PointingArrow* GameGuider::Arrow() {
    if (auto* made = arrow.Get()) return made;
    if (arrowPrefab.empty()) return nullptr;
    engine::GameObject* object = Instantiate(arrowPrefab, UIRootTransform.Get());
    arrow = object ? object->GetComponentInChildren<PointingArrow>(true) : nullptr;
    return arrow.Get();
}

void GameGuider::HideArrow() {
    if (auto* a = arrow.Get(); a && a->active) a->Deactivate();
}

void GameGuider::ShowArrowPicture() {
    if (auto* a = arrow.Get()) a->RevertSpriteToArrow();
}

// Without a hub the player counts as level 1, which keeps the guide in its beginner branch.
int GameGuider::PlayerLevel() const {
    auto* hub = oversightModel.Get();
    return hub ? hub->XpAndLevelBank().PlayerLevel() : 1;
}

bool GameGuider::StablesShowing() const {
    auto* view = mainViewGUI.Get();
    return view && view->ShowingStableView();
}

void GameGuider::StartGuide() {
    // One guard covers both a repeated start and a start after the guide has ended, so the tokens
    // below are filled once.
    if (guideStarted || guideEnded) return;
    guideStarted = true;
    if (auto* view = mainViewGUI.Get()) {
        questButtonToken = view->QuestButtonVisibilityChanged().Subscribe([this](bool v) { HandleQuestArrowActivity(v); });
        levelBarToken = view->PlayerLevelBarVisibilityChanged().Subscribe([this](bool v) { HandlePlayerBarActivity(v); });
        stableViewToken = view->StableViewVisibilityChanged().Subscribe([this](bool v) { HandleStableDragActivity(v); });
    }
    if (auto* hub = oversightModel.Get())
        levelToken = hub->XpAndLevelBank().PlayerLevelChanged.Subscribe(
            [this](XPandLevelBank&, const IntIdEventArgs& args) { GoToPlayerXPStatus(args.ID); });
    // The snap event is what proves a drag, so it is needed only until the first one has been
    // stored.
    if (!playerHasDragged)
        if (auto* camera = stablesCamera.Get()) snapToken = camera->CameraSnapped.Subscribe([this] { RemoveDragEvent(); });
    // The subscriptions above report later changes; this call points at a quest button that is
    // already on screen.
    ChangeStatus(GuideStatus::QuestButton);
}

void GameGuider::ChangeStatus(GuideStatus status) {
    // The status is stored before acting because the visibility handlers compare against it to
    // decide whether the arrow is theirs.
    guideStatus = status;
    switch (status) {
    case GuideStatus::QuestButton: PointToQuests(); break;
    case GuideStatus::PlayerXPButton: PointToPlayerLevelBar(); break;
    case GuideStatus::StableDrag:
        if (!playerHasDragged) StartStableDrag();
        break;
    case GuideStatus::Nothing: HideArrow(); break;
    }
}

void GameGuider::PointToQuests() {
    auto* button = questButton.Get();
    auto* a = Arrow();
    if (!button || !a) return;
    // The button counts as showing only when its first child is active. Otherwise nothing is
    // pointed at here, and HandleQuestArrowActivity tries again when the button becomes visible.
    engine::Transform* first = button->transform().GetChild(0);
    if (!first || !first->gameObject().activeSelf()) return;
    a->PointTo(*button, FROM_THE_LEFT, QUEST_ARROW_DISTANCE, QUEST_ARROW_OFFSET);
}

void GameGuider::HandleQuestArrowActivity(bool visible) {
    if (guideStatus != GuideStatus::QuestButton) return;
    if (visible) PointToQuests();
    const bool stables = StablesShowing();
    // Hiding is decided after pointing, so it wins. In the stables after the first drag the arrow
    // goes even if the button is visible. Before the first drag, a button that disappears in the
    // stables leaves the arrow alone, since the drag hint is using it. Outside the stables a
    // hidden button hides the arrow.
    if ((stables && playerHasDragged) || (!visible && !stables)) HideArrow();
}

// Does not look at guideStatus: until the first drag, opening the stables shows the drag hint
// whether the guide is at the quest button or the level bar.
void GameGuider::HandleStableDragActivity(bool visible) {
    if (!playerHasDragged) {
        if (visible)
            StartStableDrag();
        else
            StopStableDrag();
    } else if (visible) {
        HideArrow();
    }
}

void GameGuider::StartStableDrag() {
    auto* a = Arrow();
    auto* root = UIRootTransform.Get();
    if (!a || !root) return;
    a->ChangeSprite(dragSpriteName);
    // Both offsets are relative to the UI root's position: with the root at (2, 1, 0), an offset
    // of (-1, 0, 0) starts the drag at (1, 1, 0).
    const engine::Vector3 centre = root->position();
    a->PerformDragAnimation(centre + fromOffsetFromRootCenter, centre + dragTooOffsetFromRootCenter, UP);
}

void GameGuider::StopStableDrag() {
    ShowArrowPicture();
    // After a drag the player is still in the stables and the arrow is hidden. On leaving them it
    // only gets its normal picture back, so that the quest hint can go on using it.
    if (StablesShowing()) HideArrow();
}

void GameGuider::RemoveDragEvent() {
    // The flag is set and stored before the hint stops, so the handlers already take the
    // after-drag branch and the next session starts without the hint.
    playerHasDragged = true;
    runtime().GetArrayPrefs().SetBool(PLAYER_HAS_DRAGGED_KEY, true);
    snapToken.Reset();
    StopStableDrag();
}

void GameGuider::GoToPlayerXPStatus(int level) {
    // Level 7 changes nothing; level 8 moves the guide on to the level bar.
    if (level <= LAST_GUIDED_LEVEL) return;
    ChangeStatus(GuideStatus::PlayerXPButton);
    // The shop's panel may be built after the guide: found by type when not set.
    if (!playerLevelProgress) playerLevelProgress = FindObjectOfType<LevelProgressPanel>();
    if (auto* panel = playerLevelProgress.Get()) panelShownToken = panel->ProgressPanelShown.Subscribe([this] { EndGuide(); });
}

void GameGuider::PointToPlayerLevelBar() {
    auto* bar = playerLevelBar.Get();
    if (auto* a = Arrow(); a && bar) a->PointTo(*bar, FROM_THE_LEFT, LEVEL_BAR_ARROW_DISTANCE, 0.0f);
}

void GameGuider::HandlePlayerBarActivity(bool visible) {
    if (guideStatus != GuideStatus::PlayerXPButton) return;
    if (visible)
        PointToPlayerLevelBar();
    else
        HideArrow();
}

void GameGuider::EndGuide() {
    // From here on StartGuide returns at once, so a late completion or skip of the tutorial cannot
    // subscribe again.
    guideEnded = true;
    for (auto* token : {&questButtonToken, &levelBarToken, &stableViewToken, &levelToken, &snapToken, &panelShownToken})
        token->Reset();
    if (auto* a = arrow.Get()) Destroy(&a->gameObject());
    arrow = {};
    Destroy(&gameObject());
}

// Shows the feeding hint each time the player opens its own horse, until a level change to 2 or
// higher. The drag itself is played by HelpPointer on its own arrow, not on the one held here.
void GameGuider::StartFeedGuide() {
    if (auto* view = mainViewGUI.Get())
        feedViewToken = view->HorseFollowViewEnabled().Subscribe(
            [this](engine::Transform* horse, bool own) { ShowFeedAnimation(horse && own); });
    if (auto* hub = oversightModel.Get())
        feedLevelToken =
            hub->XpAndLevelBank().PlayerLevelChanged.Subscribe([this](XPandLevelBank&, const IntIdEventArgs&) { StopFeedGuide(); });
}

void GameGuider::ShowFeedAnimation(bool ownHorseOpened) {
    if (!ownHorseOpened) {
        ShowArrowPicture();
        return;
    }
    auto* hub = oversightModel.Get();
    auto* food = hub ? hub->Model<FoodBank>() : nullptr;
    // Without an apple there is nothing to drag, so no hint is scheduled.
    if (food && food->GetAmountOfFoodType(FoodType::APPLE) > 0) StartCoroutine(FeedHintAfterDelay());
}

engine::Routine GameGuider::FeedHintAfterDelay() {
    co_await engine::WaitForSeconds{GUIDE_DELAY};
    // Hub, food and pointer are looked up after the wait, because what was there when the view
    // opened may be gone half a second later.
    auto* hub = oversightModel.Get();
    auto* food = hub ? hub->Model<FoodBank>() : nullptr;
    if (auto* pointer = helpPointer.Get(); pointer && food) pointer->PlayDragFoodAnimation(*food);
}

void GameGuider::StopFeedGuide() {
    // A level event that leaves the player at level 1 keeps the hint; reaching level 2 ends it.
    if (PlayerLevel() <= 1) return;
    feedViewToken.Reset();
    feedLevelToken.Reset();
    ShowArrowPicture();
    HideArrow();
}

void GameGuider::StartFarmGuide() {
    auto* farm = farmUI.Get();
    if (farm) {
        farmOpenedToken = farm->FarmOpened.Subscribe([this](bool opened) { ShowFarmAnimation(opened); });
        farmPlantedToken = farm->OnAddFoodToSlot.Subscribe([this](FarmUI&, const FarmFoodEventArgs&) { StopFarmGuide(); });
        // A new farm slot does not end the guide but sets appleFarmed, after which opening the
        // farm no longer starts the animation.
        farmSlotToken = farm->OnAddFarmSlot.Subscribe([this](FarmUI&, const IntIdEventArgs&) { appleFarmed = true; });
    }
    if (auto* hub = oversightModel.Get())
        farmLevelToken =
            hub->XpAndLevelBank().PlayerLevelChanged.Subscribe([this](XPandLevelBank&, const IntIdEventArgs&) { StopFarmGuide(); });
}

void GameGuider::ShowFarmAnimation(bool opened) {
    auto* a = Arrow();
    if (!a) return;
    if (!opened || appleFarmed) {
        ShowArrowPicture();
        return;
    }
    // The picture changes at once, while the drag starts after the delay.
    a->ChangeSprite(APPLE_SPRITE);
    StartCoroutine(FarmHintAfterDelay());
}

engine::Routine GameGuider::FarmHintAfterDelay() {
    co_await engine::WaitForSeconds{GUIDE_DELAY};
    auto* a = arrow.Get();
    auto* grid = availSlotsGrid.Get();
    // The slot is searched for by name after the wait, so one that is added during the delay is
    // still found. If the slot or the apple is missing, no drag plays.
    engine::Transform* slot = grid ? grid->transform().Find(FIRST_SLOT) : nullptr;
    auto* apple = food1.Get();
    if (a && slot && apple) a->PerformDragAnimation(apple->transform().position(), slot->position(), UP);
}

void GameGuider::StopFarmGuide() {
    farmLevelToken.Reset();
    farmOpenedToken.Reset();
    farmPlantedToken.Reset();
    ShowArrowPicture();
    HideArrow();
}

void GameGuider::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("arrowPrefab", arrowPrefab).Need("questButton", questButton)
        .Need("playerLevelBar", playerLevelBar).Need("UIRootTransform", UIRootTransform)
        .Need("oversightModel", oversightModel).Need("mainViewGUI", mainViewGUI)
        .Need("mainSceneEventController", mainSceneEventController).Need("stablesCamera", stablesCamera)
        .Need("playerLevelProgress", playerLevelProgress).Need("helpPointer", helpPointer).Need("farmUI", farmUI)
        .Need("availSlotsGrid", availSlotsGrid).Need("food1", food1);
}

}
