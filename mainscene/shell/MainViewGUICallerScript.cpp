/*
 * Moves the main scene's interface between the map, the stables and the horse follow view, each a
 * group of anchors that currentGroup points at and that is told apart by address. Awake collects
 * the panels and cameras, Start puts the other views' parts away and subscribes to events, and
 * Update watches touches, the farm glide and the map's bounds. A view change goes through
 * SwitchDisplayedGroup, which moves the old group out, closes the old view's panels and brings in
 * the new parts. Windows cut across this: WindowsOpened takes the view or part of it away, and
 * WindowsClosed returns whichever view is current by then. Code that brings parts in therefore
 * asks WindowStack::AnyOpen first, and ShowViewPart queues what must wait.
 */
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "core/flow/ProfileMode.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/hub/ShopGridFlags.h"
#include "core/labels/SettingsController.h"
#include "core/sound/SoundManager.h"
#include "mainscene/farms/FarmPanel.h"
#include "mainscene/farms/FarmInteractable.h"
#include "mainscene/feeding/FeedPanel.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/follow/FollowController.h"
#include "mainscene/follow/FollowTextDisplayer.h"
#include "mainscene/follow/HorseFreeLookCam.h"
#include "mainscene/follow/UIOverlayDisplayer.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/shell/ChatPanel.h"
#include "mainscene/shell/ClaimDropDialog.h"
#include "mainscene/shell/LevelProgressPanel.h"
#include "mainscene/shell/LikesPanel.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/shell/PrizeDraw.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "mainscene/shell/QuestLogPanel.h"
#include "mainscene/shell/ScreenshotSource.h"
#include "mainscene/shell/SocialAwards.h"
#include "mainscene/shell/SocialNetworkLogin.h"
#include "mainscene/shell/TimedEventsPanel.h"
#include "mainscene/stables/PrizeHorseSelector.h"
#include "mainscene/stables/StablesUI.h"
#include "mainscene/world/HorseMovement.h"
#include "mainscene/world/PlayerSpawner.h"
#include "ui/ButtonChecks.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"
#include "ui/TimeDelayUI.h"
#include "ui/VipPointsController.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchCameraController.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

// The rig template's name comes from the free-look camera's own constant; ShowHorseFollowView
// instantiates the rig by it and logs it when there is no such template.
MainViewGUICallerScript::MainViewGUICallerScript() : horseFollowCameraRigPrefab(HorseFreeLookCam::TEMPLATE) {}

// Components on the shell's own object come by GetComponent, the other panels by type from the
// scene. Either lookup may find nothing, so the methods below test a reference before they use it,
// and a scene without some panel runs without it.
void MainViewGUICallerScript::Awake() {
    playerSpawner = GetComponent<PlayerSpawner>();
    followTextDisplayer = GetComponent<FollowTextDisplayer>();
    uiOverlayDisplayer = GetComponent<UIOverlayDisplayer>();
    mainViewNavigator = FindObjectOfType<MainViewNavigator>();
    // The navigator sits on the map camera's object, so this one reference serves both to switch
    // the camera on and off and to reach its touch controller.
    if (auto* navigator = mainViewNavigator.Get()) mainCamera = &navigator->gameObject();
    uiFramework = GetComponent<UIFramework>();
    stablesUI = FindObjectOfType<StablesUI>();
    farmUI = FindObjectOfType<FarmPanel>();
    feedUI = FindObjectOfType<FeedPanel>();
    chatUI = FindObjectOfType<ChatPanel>();
    horseAnimUI = FindObjectOfType<HorseAnimatorUI>();
    likesUI = FindObjectOfType<LikesPanel>();
    questsUI = FindObjectOfType<QuestLogPanel>();
    eventsUI = FindObjectOfType<TimedEventsPanel>();
    prizeUI = FindObjectOfType<PrizeDraw>();
    prizeHorse = FindObjectOfType<PrizeHorseSelector>();
    menuUI = FindObjectOfType<MenuUI>();
    // The scene may name the counters' anchor itself; otherwise the counters' own object.
    if (!currencyParent)
        if (auto* counters = FindObjectOfType<CurrencyDisplay>()) currencyParent = &counters->gameObject();
    screenshotTaker = FindObjectOfType<ScreenshotSource>();
    facebookController = FindObjectOfType<SocialNetworkLogin>();
    awardManager = FindObjectOfType<SocialAwards>();
    followController = FindObjectOfType<FollowController>();
    claimDropDialog = FindObjectOfType<ClaimDropDialog>();
    vipController = FindObjectOfType<VipPointsController>();
    // This panel and the shop's flags may already be set before Awake; the lookup by type fills
    // only an empty reference.
    if (!playerLevelProgress) playerLevelProgress = FindObjectOfType<LevelProgressPanel>();
    if (!shopController) shopController = FindObjectOfType<ShopGridFlags>();

    RegisterMethod("CloseFollowViewAfterStyleChange", &MainViewGUICallerScript::CloseFollowViewAfterStyleChange);
    RegisterMethod("ActivateScreenshot", &MainViewGUICallerScript::ActivateScreenshot);
    // From here on the window stack reports to this shell, through WindowsOpened for the first
    // window and WindowsClosed for the last.
    if (auto* windows = FindObjectOfType<WindowStack>()) windows->SetView(*this);
}

// Clears the screen down to the map's anchors before it subscribes to anything. The test for
// shared anchors matters because the map group is moved in below only for some profile modes; in
// the others, a shared anchor switched off here would be missing from the map.
void MainViewGUICallerScript::Start() {
    // An anchor the map view shares with another view (the menu button) stays as placed.
    for (const UIGroup* group : {&stablesViewGroup, &horseFollowViewGroup})
        for (const auto& anchor : *group)
            if (auto* object = anchor.Get(); object && !InMapGroup(*object)) UIFramework::DeactivateArray(*object);
    if (auto* framework = uiFramework.Get()) {
        for (auto* panel : {framework->reward.Get(), framework->farm.Get(), framework->feed.Get(),
                            framework->quests.Get(), framework->events.Get(), framework->info.Get()})
            if (panel) UIFramework::DeactivateArray(*panel);
        if (auto* delay = framework->timeDelay.Get()) UIFramework::DeactivateArray(delay->gameObject());
    }
    auto& plain = runtime().GetPrefs();
    // Only a stored mode other than Story brings the map in here. With nothing stored the optional
    // is empty, currentGroup may still be null and the map group stands as the scene placed it, a
    // case SwitchDisplayedGroup allows for.
    if (const auto mode = ProfileModeKey::Read(plain); mode && *mode != ProfileMode::Story) {
        MoveInMainGroup();
        ShowHideCaveArea(false);
    }

    CreateQuestNotifier();
    if (auto* taker = screenshotTaker.Get()) {
        subscriptions.push_back(taker->TakingScreenshot().Subscribe([this] {
            TakeScreenshot();
            HaltScreenshot();
        }));
        // This handler is not kept in subscriptions as the others are, so it may be called when
        // the shell is gone. It therefore goes through a Ref that is tested first, not through a
        // bare this.
        engine::Ref<MainViewGUICallerScript> self(this);
        taker->AddScreenshotTaken([self](const engine::render::RgbImage& picture) {
            if (self) self->OnScreenshotTaken(picture);
        });
    }
    if (auto* social = facebookController.Get()) {
        subscriptions.push_back(social->ScreenshotShareComplete().Subscribe([this] { OnScreenshotShareComplete(); }));
        subscriptions.push_back(social->LoginSuccessful().Subscribe([this] { HideLoginRewardUI(); }));
    }
    // A player who has logged in before is no longer shown the reward. Without a login object in
    // the scene the first test fails as well, and the label shows the amount.
    if (awardManager) {
        if (facebookController && facebookController->HasLoggedInBefore())
            HideLoginRewardUI();
        else if (auto* label = loginRewardLabel.Get())
            label->SetText(std::to_string(SocialAwards::FIRST_LOGIN_HORSESHOES));
    }
    if (auto* shop = shopController.Get()) {
        subscriptions.push_back(shop->RefreshingPanels().Subscribe([this] {
            if (auto* label = shopWaitLabel.Get()) label->SetText(SHOP_WAIT_TEXT);
        }));
        subscriptions.push_back(shop->PanelsRefreshed().Subscribe([this] {
            if (auto* label = shopWaitLabel.Get()) label->SetText("");
        }));
    }
    UpdateCamStyleText();
}

void MainViewGUICallerScript::Update() {
    FollowFarmGlide();
    // FreeForAWindow measures the player's quiet time from this moment. Unscaled time keeps it
    // running when the game's time scale changes.
    if (!engine::input::Input::Current().touches().empty()) lastTouchAt = runtime().GetTime().unscaledTime();
    if (engine::input::Input::Current().GetKeyDown("space")) {
        // The logo counts as shown as soon as one of its children is active, so a partly shown
        // logo is asked to go off, not on.
        bool logoShown = false;
        if (auto* logo = logoParent.Get())
            for (int i = 0; i < logo->transform().childCount(); ++i)
                logoShown = logoShown || logo->transform().GetChild(i)->gameObject().activeSelf();
        ToggleScreenshotLogo(!logoShown);
    }
    const auto* navigator = mainViewNavigator.Get();
    // The code below runs only when the horse crosses the bounds, since canShowMainView holds the
    // answer of the last crossing. With no navigator the horse counts as within.
    const bool within = !navigator || navigator->HorseWithinMainViewBounds();
    if (within == canShowMainView) return;
    // Out of bounds the button is blocked in whichever view is up; only the follow view also has
    // its parts taken off the screen.
    if (auto* button = menuButton.Get()) button->disableButton = !within;
    if (InGroup(horseFollowViewGroup)) {
        if (within)
            ShowFollowUI();
        else
            HideFollowUI();
    }
    canShowMainView = within;
}

// --- views ---

// The first window takes the view as it declares; the last one's close brings back the view
// that is current now (a window may have changed it: the quest log leads to the map), and then
// what the view was asked to show meanwhile.
void MainViewGUICallerScript::WindowsOpened(ViewTake take) {
    // Kept because WindowsClosed gets no argument and must undo the same kind of taking that was
    // done here.
    windowTake = take;
    switch (take) {
    case ViewTake::Nothing: break;
    case ViewTake::MapButtons: OpenOverMap(); break;
    case ViewTake::WholeView: DisableCurrentGroup(); break;
    }
}

void MainViewGUICallerScript::WindowsClosed() {
    // The stack must already report no open window when it calls this. EnableCurrentGroup and
    // ShowViewPart both ask WindowStack::AnyOpen; if it still said yes, the first would leave the
    // view away and the second would queue its part again.
    switch (windowTake) {
    case ViewTake::Nothing: break;
    case ViewTake::MapButtons: CloseOverMap(); break;
    case ViewTake::WholeView: EnableCurrentGroup(); break;
    }
    windowTake = ViewTake::Nothing;
    ShowViewPartsAfterWindows();
}

// A profile with no stored mode counts as outside the tutorial, and one with a stored mode other
// than Game, Story included, as inside it. Start tests against Story instead, so the two
// conditions are not interchangeable.
bool MainViewGUICallerScript::TutorialRuns() const {
    const auto mode = ProfileModeKey::Read(runtime().GetPrefs());
    return mode && *mode != ProfileMode::Game;
}

// Takes the map's parts away while the camera glides to a farm and returns them afterwards. It is
// called every frame and acts only when the glide starts or ends, which it sees by comparing with
// mapAwayForGlide.
void MainViewGUICallerScript::FollowFarmGlide() {
    const auto* navigator = mainViewNavigator.Get();
    const bool gliding = navigator && navigator->GlidingToFarm();
    if (gliding == mapAwayForGlide) return;
    // The flag follows the glide in the other views too. If the player leaves the map during a
    // glide, its end is still noted but does not bring the map's parts in over the new view.
    mapAwayForGlide = gliding;
    if (!InGroup(mainViewGroup)) return;
    if (gliding) {
        if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(mainViewGroup);
        HideChatPreview();
        HideRidingPanel();
        RaiseBars(false);
    } else if (!WindowStack::AnyOpen()) {
        // This branch is skipped under an open window. If that window took the whole view,
        // EnableCurrentGroup returns the same parts at the last close.
        MoveInCurrentGroup();
        ShowChatPreview();
        ShowRidingPanel();
        RaiseBars(true);
    }
}

// Tells whether a window can come up without cutting into what the player is doing. No finger may
// be down, the last touch or click and the last view change must lie far enough back, and the
// camera must be neither moving to a target nor expected at a close-up.
bool MainViewGUICallerScript::FreeForAWindow() const {
    if (!engine::input::Input::Current().touches().empty()) return false;
    const double now = runtime().GetTime().unscaledTime();
    // A click made without a touch may reach only lastClick, so the later of the two times counts.
    // With a touch at 10 s and a click at 12 s, the quiet time at 12.5 s is 0.5 s, not 2.5 s.
    const double touchedAt = std::max(lastTouchAt, engine::ui::UIEvents::Current().lastClick().at);
    if (now - touchedAt < QUIET_BEFORE_WINDOW || now - viewChangedAt < VIEW_SETTLE_TIME) return false;
    if (const auto* navigator = mainViewNavigator.Get(); navigator && navigator->MovingToTarget()) return false;
    if (closeUpArrival.Active()) return false;
    // A message that waits for the player's touch (a tutorial step, a story quest's words).
    return !engine::ui::UIEvents::Current().touchHolder();
}

// Makes newGroup the current view. It must be one of the shell's own three groups: its address is
// stored in currentGroup and compared with theirs to tell the views apart, so a copy with the same
// anchors would match none of them.
void MainViewGUICallerScript::SwitchDisplayedGroup(const UIGroup& newGroup) {
    viewChangedAt = runtime().GetTime().unscaledTime();
    // Before any view is current the map group stands as the scene placed it.
    const UIGroup* shown = currentGroup ? currentGroup : &mainViewGroup;
    auto* ui = uiFramework.Get();
    // Asking for the view that is already up, as a repair on the map does, does not move its group
    // out first.
    if (ui && shown != &newGroup) ui->MoveOutGroup(*shown);
    // The view changes even when its group is held back; only the group stays off the screen.
    // EnableCurrentGroup tests the same two cases after a window closes, so a change to one
    // condition belongs in both places.
    const bool held = (&newGroup == &stablesViewGroup && !canShowStableBottomLeft) ||
                      (&newGroup == &horseFollowViewGroup && !canShowMainView);
    currentGroup = &newGroup;
    // The view's own panels close with it; the window that closes last gives back the new view.
    HideFarmPanel();
    HideQuestLog();
    HideEventsPanel();
    HideShopTabs();
    HideVipBar();

    if (&newGroup == &mainViewGroup) {
        HideFeed();
        ShowHideCaveArea(false);
        returnedToMainViewUI.Raise();
    } else {
        // The farm icons are switched off apart from the group's move; comeIn or
        // EnableCurrentGroup moves them in again with the map.
        if (auto* icons = farmIconsParent.Get()) UIFramework::DeactivateArray(*icons);
        ShowHideCaveArea(true);
    }
    if (&newGroup == &stablesViewGroup) {
        HideChatPreview();
        HideRidingPanel();
    }
    // The follow view is left out because ShowHorseFollowView has already created the new rig when
    // it calls this. Destroying it here would leave that view without its camera.
    if (&newGroup != &horseFollowViewGroup) DestroyHorseFollowCam();
    // What the new view shows comes in now; under a window (the quest log asked for from the
    // stables, the menu when the tutorial's skip repairs the views) the last close brings it.
    const auto comeIn = [this, group = &newGroup, held] {
        // Closing the panels or raising the event above may have led to another view change. The
        // parts of this call must then not come in over the newer view.
        if (currentGroup != group) return;
        auto* framework = uiFramework.Get();
        if (framework && !held) framework->MoveInGroup(*group, MOVE_IN_DELAY);
        if (group == &mainViewGroup) {
            if (framework) framework->MoveIn(farmIconsParent, MOVE_IN_DELAY);
            playerLevelBarVisibilityChanged.Raise(true);
            questButtonVisibilityChanged.Raise(true);
        }
        if (group != &stablesViewGroup) {
            ShowChatPreview();
            UpdateHorseBottomRightUI();
        }
    };
    if (!WindowStack::AnyOpen()) comeIn();
}

// Under a window (the tutorial's skip repairs the views under any) the map becomes the view, and
// its group comes with the view when the last window closes.
void MainViewGUICallerScript::MoveInMainGroup() {
    viewChangedAt = runtime().GetTime().unscaledTime();
    currentGroup = &mainViewGroup;
    if (WindowStack::AnyOpen()) {
        // The anchors go through the queue because a window that took nothing of the view closes
        // without EnableCurrentGroup, whereas the queue is shown after every kind of close.
        for (const auto& anchor : mainViewGroup) ShowViewPart(anchor.Get());
        return;
    }
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(mainViewGroup, MOVE_IN_DELAY);
    playerLevelBarVisibilityChanged.Raise(true);
    questButtonVisibilityChanged.Raise(true);
}

// Switches to the stables and takes away what belongs to the map camera, namely its object, the
// floating texts and the overlays. HideStablesView gives each of these back, so anything added
// here needs its counterpart there.
void MainViewGUICallerScript::ShowStablesView() {
    // RepairGUI chooses its way back to the map by this flag.
    showingStableView = true;
    SwitchDisplayedGroup(stablesViewGroup);
    // HideStablesView only switches the camera object on again. If a window over the map had
    // disabled the navigation and it were not put right here, the player could come back to a map
    // that does not move.
    EnableNavigation();
    if (auto* camera = mainCamera.Get()) camera->SetActive(false);
    if (auto* stables = stablesUI.Get()) stables->ShowHideStablesView(true);
    if (auto* labels = followTextDisplayer.Get()) labels->HideTextDisplays();
    if (auto* overlays = uiOverlayDisplayer.Get()) overlays->HideUIOverlays();
    PlayForward();
    stableViewVisibilityChanged.Raise(true);
}

void MainViewGUICallerScript::HideStablesView() {
    showingStableView = false;
    // The bars followed the stable in front; on the map they are the ridden horse's again.
    FeedOwnHorse();
    SwitchDisplayedGroup(mainViewGroup);
    if (auto* stables = stablesUI.Get()) stables->ShowHideStablesView(false);
    if (auto* camera = mainCamera.Get()) camera->SetActive(true);
    if (auto* labels = followTextDisplayer.Get()) labels->ShowTextDisplays();
    if (auto* overlays = uiOverlayDisplayer.Get()) overlays->ShowUIOverlays();
    PlayBack();
    stableViewVisibilityChanged.Raise(false);
}

// Sends the map camera to the player's horse and opens the follow view on arrival, not at once.
// The request is dropped while the camera is already moving, so a second press during the glide
// does not start another one.
void MainViewGUICallerScript::ShowHorseCloseUpView() {
    auto* navigator = mainViewNavigator.Get();
    engine::GameObject* horse = playerSpawner ? playerSpawner->PlayerHorse() : nullptr;
    if (!canShowCloseUpView || InGroup(horseFollowViewGroup) || !horse || !navigator || navigator->MovingToTarget())
        return;
    // DisableNavigation may have left the navigator off, and the glide is its work.
    navigator->SetEnabled(true);
    navigator->MoveToLookAt(horse->transform());
    closeUpArrival = navigator->ReachedPosition.Subscribe([this] { ShowPlayerHorseFollowView(); });
}

void MainViewGUICallerScript::ShowPlayerHorseFollowView() {
    // The subscription is for one arrival only; left in place, a later glide to some other target
    // would open the follow view as well. The horse is looked up again below because it may have
    // gone since the glide began.
    closeUpArrival.Reset();
    if (engine::GameObject* horse = playerSpawner ? playerSpawner->PlayerHorse() : nullptr)
        ShowHorseFollowView(horse->transform());
}

// Opens the follow view on the player's own horse or on another player's. It creates a camera rig
// at the horse, points labels, feeding and follow state at that horse, and only then switches the
// group and turns the map camera off.
void MainViewGUICallerScript::ShowHorseFollowView(engine::Transform& horseTransform) {
    if (!canShowCloseUpView) return;
    // A pending close-up is replaced by this one; a drag that cancelled its glide left it hooked.
    closeUpArrival.Reset();
    // One rig at a time: a second open replaces the rig of the first.
    DestroyHorseFollowCam();
    const engine::Ref<engine::Transform> horseRef(&horseTransform);
    // The rig faces opposite to the horse's heading and takes over no tilt, only the turn about
    // the upright axis. A horse at 30 degrees gives 210; one at 270 gives 450, which is the same
    // direction as 90.
    const float yaw = horseTransform.rotation().eulerAngles().y + 180.0f;
    engine::GameObject* rig = Instantiate(horseFollowCameraRigPrefab, horseTransform.position(),
                                          engine::Quaternion::Euler(0, yaw, 0));
    // The method gives up before any group or camera is switched, so a missing template leaves the
    // player on the map.
    if (!rig) {
        engine::Log::Error("MainViewGUICallerScript: no follow rig template \"" + horseFollowCameraRigPrefab + "\"");
        return;
    }
    horseFollowCameraRig = rig;
    engine::GameObject* cameraObject = nullptr;
    // The camera is found by its place in the template, as the first child of the rig's first
    // child. In a template of another shape cameraObject stays null and the labels are given no
    // camera.
    if (rig->transform().childCount() > 0 && rig->transform().GetChild(0)->childCount() > 0)
        cameraObject = &rig->transform().GetChild(0)->GetChild(0)->gameObject();
    PointLabelsAt(cameraObject, &horseTransform);
    auto* freeLook = rig->GetComponent<HorseFreeLookCam>();
    if (freeLook) {
        freeLook->SetTarget(&horseTransform);
        rigTargetGone = freeLook->HorseFollowTargetGone.Subscribe([this] { CloseHorseFollowView(); });
    }
    // The two cases are told apart by object identity. If the player has no horse, own is null and
    // matches nothing, so the horse is treated as another player's.
    engine::GameObject* own = playerSpawner ? playerSpawner->PlayerHorse() : nullptr;
    // The horse to feed is set on FeedUI, not through the panel interface, hence the cast. With
    // another kind of feed panel these steps are skipped.
    auto* feeding = dynamic_cast<FeedUI*>(feedUI.Get());
    if (own == &horseTransform.gameObject()) {
        if (freeLook) freeLook->SetPlayerHorse(own->GetComponent<HorseMovement>());
        if (feeding) feeding->SetHorseToFeed(*own, playerSpawner->HorseStableID());
        if (auto* follow = followController.Get()) follow->followingPlayer = false;
        horseFollowViewEnabled.Raise(&horseTransform, true);
    } else {
        viewingAnotherPlayerHorse = true;
        if (auto* likes = likesUI.Get()) likes->SetHorseBeingViewed(horseTransform.gameObject());
        if (feeding) feeding->SetHorseToFeedRemote(horseTransform.gameObject());
        if (auto* follow = followController.Get()) {
            follow->followingPlayer = true;
            const auto* view = horseTransform.gameObject().GetComponent<engine::net::NetworkView>();
            // A horse without a network view has no known owner, and the followed player is then
            // null.
            follow->playerBeingFollowed = view ? view->owner() : nullptr;
        }
    }
    if (auto* ui = uiFramework.Get()) ui->MoveIn(shareButtonParent, MOVE_IN_DELAY);
    if (canShowMainView) ShowFeed();
    if (auto* prize = prizeHorse.Get()) prize->SetHorseToShow(playerSpawner ? playerSpawner->HorseStableID() : 0);
    // viewingAnotherPlayerHorse has to be set before this call, because the switch ends in
    // UpdateHorseBottomRightUI, which chooses between the riding and the likes panel by it.
    SwitchDisplayedGroup(horseFollowViewGroup);
    if (auto* camera = mainCamera.Get()) camera->SetActive(false);
    EnableNavigation();
    PlayForward();
    playerLevelBarVisibilityChanged.Raise(false);
    // The quest button left with the map group; the guide's arrow must not point at where it was.
    questButtonVisibilityChanged.Raise(false);
}

// Returns from the follow view to the map. RepairGUI also calls it when no follow view is up, so
// its steps must work without a rig.
void MainViewGUICallerScript::CloseHorseFollowView() {
    // Cleared before the switch below; otherwise UpdateHorseBottomRightUI would show the likes
    // panel on the map.
    viewingAnotherPlayerHorse = false;
    if (auto* follow = followController.Get()) follow->followingPlayer = false;
    FeedOwnHorse();
    if (auto* ui = uiFramework.Get()) ui->MoveOut(shareButtonParent);
    SwitchDisplayedGroup(mainViewGroup);
    // The map opens at the player's own horse, even after another player's horse was watched.
    if (auto* navigator = mainViewNavigator.Get())
        if (engine::GameObject* horse = playerSpawner ? playerSpawner->PlayerHorse() : nullptr)
            navigator->LookAtImmediately(horse->transform());
    if (auto* camera = mainCamera.Get()) camera->SetActive(true);
    PointLabelsAt(mainCamera.Get(), nullptr);
    PlayBack();
    playerLevelBarVisibilityChanged.Raise(true);
    // This is raised after another player's horse and after a repair on the map too, where no
    // opening was announced, so a listener can get a close without an open before it.
    horseFollowViewEnabled.Raise(nullptr, false);
}

// Points the feed panel back at the player's own horse. If the player has none, the panel keeps
// the horse it had.
void MainViewGUICallerScript::FeedOwnHorse() {
    if (auto* feeding = dynamic_cast<FeedUI*>(feedUI.Get()))
        if (engine::GameObject* own = playerSpawner ? playerSpawner->PlayerHorse() : nullptr)
            feeding->SetHorseToFeed(*own, playerSpawner->HorseStableID());
}

void MainViewGUICallerScript::DestroyHorseFollowCam() {
    // The subscription goes before the rig, so that the rig cannot call CloseHorseFollowView while
    // it is being taken down in the middle of a view change.
    rigTargetGone.Reset();
    if (auto* rig = horseFollowCameraRig.Get()) Destroy(rig);
    horseFollowCameraRig = {};
}

// Takes the whole view away for a window, first the parts the views have in common, then those of
// the current one. currentGroup stays set, which is how EnableCurrentGroup knows what to bring
// back, including a view chosen while the window was open.
void MainViewGUICallerScript::DisableCurrentGroup() {
    MoveOutCurrentGroup();
    // One of these three panels may belong to the window that is just opening. It does not show
    // yet, so HidePanelWindow hides the panel without closing that window.
    HideFarmPanel();
    HideQuestLog();
    HideEventsPanel();
    HideFeed();
    HideChatPreview();
    HideRidingPanel();
    HideLikes();
    if (InGroup(mainViewGroup)) {
        DisableNavigation();
        questButtonVisibilityChanged.Raise(false);
        playerLevelBarVisibilityChanged.Raise(false);
    } else if (InGroup(stablesViewGroup)) {
        if (auto* stables = stablesUI.Get()) stables->DisableView();
    } else if (InGroup(horseFollowViewGroup)) {
        SetFreeLookEnabled(false);
        if (auto* ui = uiFramework.Get()) ui->MoveOut(shareButtonParent);
    }
}

// The one way the view comes back; under a window it stays away (the last close brings it).
void MainViewGUICallerScript::EnableCurrentGroup() {
    if (WindowStack::AnyOpen()) return;
    // Out of the map's bounds the follow view keeps its group and feed panel off the screen (the
    // bounds watch brings them back), and the stables keep theirs while the tutorial holds it.
    const bool outOfBounds = InGroup(horseFollowViewGroup) && !canShowMainView;
    // Only the group waits in these two cases; the stables' own view and the free-look camera are
    // enabled below all the same.
    if (!outOfBounds && !(InGroup(stablesViewGroup) && !canShowStableBottomLeft)) MoveInCurrentGroup();
    if (InGroup(mainViewGroup)) {
        if (auto* ui = uiFramework.Get()) ui->MoveIn(farmIconsParent, MOVE_IN_DELAY);
        EnableNavigation();
        ShowChatPreview();
        ShowRidingPanel();
        questButtonVisibilityChanged.Raise(true);
        playerLevelBarVisibilityChanged.Raise(true);
        returnedToMainViewUI.Raise();
    } else if (InGroup(stablesViewGroup)) {
        if (auto* stables = stablesUI.Get()) stables->EnableView();
    } else if (InGroup(horseFollowViewGroup)) {
        ShowChatPreview();
        UpdateHorseBottomRightUI();
        SetFreeLookEnabled(true);
        if (!outOfBounds) ShowFeed();
        if (auto* prize = prizeHorse.Get()) prize->SetHorseToShow(playerSpawner ? playerSpawner->HorseStableID() : 0);
    }
}

// The touch camera goes on only if the settings choose the standard navigation. The navigator goes
// on regardless of the setting, as the camera's glides run through it.
void MainViewGUICallerScript::EnableNavigation() {
    if (auto* camera = mainCamera.Get())
        if (auto* touch = camera->GetComponent<engine::device::TouchCameraController>())
            touch->SetEnabled(SettingsController::Of(runtime()).StandardNavigationEnabled());
    if (auto* navigator = mainViewNavigator.Get()) navigator->SetEnabled(true);
}

void MainViewGUICallerScript::DisableNavigation() {
    if (auto* camera = mainCamera.Get())
        if (auto* touch = camera->GetComponent<engine::device::TouchCameraController>()) touch->SetEnabled(false);
    if (auto* navigator = mainViewNavigator.Get()) navigator->SetEnabled(false);
}

// The tutorial's camera-drag step passes a flag; the touch camera follows the navigation setting
// alone, so that the step cannot leave joystick players with a draggable map.
void MainViewGUICallerScript::ToggleMobileTouchCamera(bool) {
    if (auto* camera = mainCamera.Get())
        if (auto* touch = camera->GetComponent<engine::device::TouchCameraController>())
            touch->SetEnabled(SettingsController::Of(runtime()).StandardNavigationEnabled());
}

// Under a window the follow view stays away; the last close brings it as the bounds now say.
void MainViewGUICallerScript::ShowFollowUI() {
    if (WindowStack::AnyOpen()) return;
    MoveInCurrentGroup();
    ShowFeed();
    SetMenuButtonActive(true);
}

// Unlike ShowFollowUI this also runs under a window. The parts then stay away after the close as
// well, because Update records the crossing in canShowMainView and EnableCurrentGroup reads it.
void MainViewGUICallerScript::HideFollowUI() {
    MoveOutCurrentGroup();
    HideFeed();
    SetMenuButtonActive(false);
}

// The riding panel and the likes panel exclude each other: the first belongs to the player's own
// horse, the second to another player's. Each branch hides one and shows the other, so the call
// can be repeated freely.
void MainViewGUICallerScript::UpdateHorseBottomRightUI() {
    if (viewingAnotherPlayerHorse) {
        HideRidingPanel();
        if (auto* likes = likesUI.Get()) likes->Show();
    } else {
        ShowRidingPanel();
        HideLikes();
    }
    if (InGroup(horseFollowViewGroup)) {
        if (auto* ui = uiFramework.Get()) ui->MoveIn(shareButtonParent, MOVE_IN_DELAY);
        // Update hides the button only at the moment the horse crosses the bounds. A follow view
        // opened while the horse is already outside sees no crossing, so the button is taken off
        // here.
        if (!canShowMainView) SetMenuButtonActive(false);
    }
}

// The objects listed in hideInMainView are off on the map and on in the stables and the follow
// view. Empty entries in the list are passed over.
void MainViewGUICallerScript::ShowHideCaveArea(bool show) {
    for (const auto& object : hideInMainView)
        if (auto* o = object.Get()) o->SetActive(show);
}

bool MainViewGUICallerScript::InHorseFollowView() const { return InGroup(horseFollowViewGroup); }

// Asks whether the window is open, not whether its panel shows, so the answer is already true for
// a log that was asked for and is not on the screen yet.
bool MainViewGUICallerScript::QuestLogShowing() const {
    const Window* window = WindowOf(questsUI.Get());
    return window && window->IsOpen();
}

bool MainViewGUICallerScript::InMainViewNoMenuShowing() const {
    if (!InGroup(mainViewGroup)) return false;
    const auto* navigator = mainViewNavigator.Get();
    // A menu is recognised by its effect, not by the window stack: a window that takes the whole
    // view switches off both the navigator and the touch camera through DisableNavigation.
    const auto* camera = mainCamera.Get();
    const auto* touch = camera ? camera->GetComponent<engine::device::TouchCameraController>() : nullptr;
    return navigator && navigator->enabled() && touch && touch->enabled();
}

// Brings the shell back to a usable map from whatever it was showing. The permissions are given
// back first, then the view is changed, and last come the navigation, the level panel and the farm
// plots.
void MainViewGUICallerScript::RepairGUI() {
    canShowShopIAPs = canShowCurrencyIAPs = canShowCloseUpView = true;
    // Back to the map from whichever view: the stables leave with their own camera and panel.
    if (showingStableView)
        HideStablesView();
    else
        CloseHorseFollowView();
    // Neither way back switches the navigation on itself, so it is done here in case a window or a
    // tutorial step left it off.
    if (auto* navigator = mainViewNavigator.Get()) {
        navigator->ToggleTouchCam(true);
        navigator->SetEnabled(true);
    }
    ShowBottomRightGroup();
    if (auto* progress = playerLevelProgress.Get()) progress->Hide();
    for (auto* plot : FindObjectsOfType<FarmInteractable>()) plot->canInteract = true;
}

// --- small helpers ---

bool MainViewGUICallerScript::InMapGroup(const engine::GameObject& anchor) const {
    for (const auto& shared : mainViewGroup)
        if (shared.Get() == &anchor) return true;
    return false;
}

void MainViewGUICallerScript::MoveOutCurrentGroup() {
    // Until a first view is chosen currentGroup is null and nothing moves; SwitchDisplayedGroup
    // covers that case itself by taking the map group as the one shown.
    if (auto* ui = uiFramework.Get(); ui && currentGroup) ui->MoveOutGroup(*currentGroup);
}

void MainViewGUICallerScript::MoveInCurrentGroup() {
    if (auto* ui = uiFramework.Get(); ui && currentGroup) ui->MoveInGroup(*currentGroup, MOVE_IN_DELAY);
}

void MainViewGUICallerScript::SetFreeLookEnabled(bool enabled) {
    if (auto* rig = horseFollowCameraRig.Get())
        if (auto* freeLook = rig->GetComponent<HorseFreeLookCam>()) freeLook->SetEnabled(enabled);
}

void MainViewGUICallerScript::HideFeed() {
    if (auto* feed = feedUI.Get()) feed->Hide(true);
}

void MainViewGUICallerScript::ShowFeed() {
    if (auto* feed = feedUI.Get()) feed->Show(true);
}

void MainViewGUICallerScript::ShowChatPreview() {
    if (auto* chat = chatUI.Get()) chat->ShowChatTopRight();
}

void MainViewGUICallerScript::HideChatPreview() {
    if (auto* chat = chatUI.Get()) chat->HideChatTopRight(true);
}

void MainViewGUICallerScript::ShowRidingPanel() {
    if (auto* riding = horseAnimUI.Get()) riding->Show();
}

void MainViewGUICallerScript::HideRidingPanel() {
    if (auto* riding = horseAnimUI.Get()) riding->Hide();
}

void MainViewGUICallerScript::HideLikes() {
    if (auto* likes = likesUI.Get()) likes->Hide();
}

// A panel hidden while it shows (with a change of view, under the currency store) closes its
// window; a window asked for and not shown yet (the quest log while the view changes to the
// map) stays open.
void MainViewGUICallerScript::HidePanelWindow(Window* window, bool shows, const std::function<void()>& hide) {
    if (shows)
        Window::CloseOrHide(window, hide);
    else
        hide();
}

void MainViewGUICallerScript::HideFarmPanel() {
    Window* window = WindowOf(farmUI.Get());
    if (auto* farm = farmUI.Get()) HidePanelWindow(window, Shows(window), [farm] { farm->Hide(); });
}

void MainViewGUICallerScript::HideQuestLog() {
    Window* window = WindowOf(questsUI.Get());
    if (auto* quests = questsUI.Get()) HidePanelWindow(window, Shows(window), [quests] { quests->Hide(); });
}

void MainViewGUICallerScript::HideEventsPanel() {
    Window* window = WindowOf(eventsUI.Get());
    if (auto* events = eventsUI.Get()) HidePanelWindow(window, Shows(window), [events] { events->Hide(); });
}

// The draw's own hide closes its window with it.
void MainViewGUICallerScript::HidePrizePanel() {
    if (auto* prize = prizeUI.Get()) prize->Hide();
}

void MainViewGUICallerScript::HideShopTabs() {
    // The shop says itself whether it shows, whereas the farm, quest and event panels are judged
    // by their window's object.
    if (TabUI* shop = shopUI.Get()) HidePanelWindow(shop->window(), shop->showing(), [shop] { shop->Hide(); });
}

bool MainViewGUICallerScript::Shows(const Window* window) {
    // No window counts as not showing, which makes HidePanelWindow hide the panel directly.
    return window && UIFramework::Showing(window->gameObject());
}

void MainViewGUICallerScript::HideVipBar() {
    if (auto* vip = vipController.Get()) vip->HideVipBar();
}

void MainViewGUICallerScript::ShowVipBar() {
    if (auto* vip = vipController.Get()) vip->ShowVipBar();
}

// Labels and overlays are placed against a camera and must be told whenever the view changes it.
// The follow view passes the rig's camera and the horse, the map passes its own camera and no
// point of view. An object without a Camera component is passed on as null.
void MainViewGUICallerScript::PointLabelsAt(engine::GameObject* camera, engine::Transform* pointOfView) {
    auto* lens = camera ? camera->GetComponent<engine::render::Camera>() : nullptr;
    if (auto* labels = followTextDisplayer.Get()) labels->SwitchToGameCamera(lens, pointOfView);
    if (auto* overlays = uiOverlayDisplayer.Get()) overlays->SwitchToGameCamera(lens, pointOfView);
}

void MainViewGUICallerScript::RaiseBars(bool visible) {
    playerLevelBarVisibilityChanged.Raise(visible);
    questButtonVisibilityChanged.Raise(visible);
}

void MainViewGUICallerScript::SetMenuButtonActive(bool active) {
    if (auto* button = menuButton.Get()) button->gameObject().SetActive(active);
}

void MainViewGUICallerScript::PlayDialogOpen() const {
    // Without a sound manager the action goes on silently; the two methods below do the same.
    if (auto* sound = SoundManager::Instance()) sound->PlayDialogOpen();
}

void MainViewGUICallerScript::PlayForward() const {
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

void MainViewGUICallerScript::PlayBack() const {
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
}

// Moves one anchor in now or, under a window, notes it for the last close. A null anchor is
// ignored, which also covers a queued one that was destroyed while it waited.
void MainViewGUICallerScript::ShowViewPart(engine::GameObject* anchor, SkipList skip) {
    if (!anchor) return;
    if (!WindowStack::AnyOpen()) {
        if (auto* ui = uiFramework.Get()) ui->MoveIn(*anchor, MOVE_IN_DELAY, std::move(skip));
        return;
    }
    // The queue holds one entry for an anchor, and the latest request wins with its own skip list.
    // With A and B waiting, a second request for A leaves B, then the new A.
    std::erase_if(partsAfterWindows, [&](const ViewPart& part) { return part.anchor.Get() == anchor; });
    partsAfterWindows.push_back({engine::Ref<engine::GameObject>(anchor), std::move(skip)});
}

void MainViewGUICallerScript::ShowViewPartsAfterWindows() {
    std::vector<ViewPart> parts;
    // The queue is emptied before the loop because ShowViewPart puts a part back into
    // partsAfterWindows if a window is open again by then. Walking the member itself would change
    // the vector during the loop.
    parts.swap(partsAfterWindows);
    for (ViewPart& part : parts) ShowViewPart(part.anchor.Get(), std::move(part.skip));
}

// A missing panel is a note in the log, not an error. The name is used only for that message, and
// the result tells the caller whether to go on.
bool MainViewGUICallerScript::Present(const void* panel, const char* name) const {
    if (panel) return true;
    engine::Log::Info(std::string("MainViewGUICallerScript: no ") + name + " in this scene; the view stays as it is");
    return false;
}

// Declares references that Awake does not look up. Those found by type are left out, since a scene
// may do without them. The strings are plain text, so renaming a member does not rename its entry.
void MainViewGUICallerScript::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainViewGroup", mainViewGroup).Need("stablesViewGroup", stablesViewGroup)
        .Need("horseFollowViewGroup", horseFollowViewGroup).NeedItems("farmIconsParent", farmIconsParent)
        .Need("shopUI", shopUI).Need("iapUI", iapUI).NeedTemplate("questAchievedPrefab", questAchievedPrefab)
        .Need("questParticleSpawnPos", questParticleSpawnPos).NeedItems("logoParent", logoParent)
        .NeedItems("shareButtonParent", shareButtonParent).NeedItems("chatMenuParent", chatMenuParent)
        .NeedItems("bottomRightGroupParent", bottomRightGroupParent)
        .NeedItems("bottomLeftGroupParent", bottomLeftGroupParent)
        .NeedItems("stablesViewBottomLeft", stablesViewBottomLeft)
        .NeedItems("pleaseWaitLabelParent", pleaseWaitLabelParent)
        .Need("menuButton", menuButton).Need("loginRewardLabel", loginRewardLabel)
        .Need("loginRewardSprite", loginRewardSprite).Need("shopWaitLabel", shopWaitLabel)
        .Need("camStyleLabel", camStyleLabel);
}

}
