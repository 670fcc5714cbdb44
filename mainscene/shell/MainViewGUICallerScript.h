#pragma once

#include "core/flow/KeepOpenSource.h"
#include "core/hub/MainViewShop.h"
#include "mainscene/farms/FarmViewShell.h"
#include "mainscene/follow/FollowViewShell.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/shell/MainViewShell.h"
#include "mainscene/stables/StablesViewOpener.h"
#include "ui/UIFramework.h"
#include "ui/UIGroup.h"
#include "ui/WindowView.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;

namespace engine::render {
struct RgbImage;
}
namespace engine::ui {
class UILabel;
class UISprite;
}

namespace QuillmoorGames::Stallwend {
class ButtonChecks;
class ShopGridFlags;
class TabUI;
class UIFramework;
class VipPointsController;
}

namespace QuillmoorGames::Stallwend::MainScene {

class ChatPanel;
class ClaimDropDialog;
class FarmPanel;
class FeedPanel;
class FollowController;
class FollowTextDisplayer;
class HorseAnimatorUI;
class LevelProgressPanel;
class LikesPanel;
class MainViewNavigator;
class MenuUI;
class PlayerSpawner;
class PrizeDraw;
class PrizeHorseSelector;
class QuestAchievedNotice;
class QuestLogPanel;
class ScreenshotSource;
class SocialAwards;
class SocialNetworkLogin;
class StablesUI;
class TimedEventsPanel;
class UIOverlayDisplayer;

// The main scene's UI state machine, on the object tagged "Scripts": exactly one of three view
// groups is current (the map, the stables, the follow view of one horse). It is the view under
// the scene's windows: each panel's open asks the window manager for its window first, and the
// manager tells the shell when the first window opens (the view leaves as that window takes it)
// and when the last one closes (the current view comes back); nothing else takes the view away
// or gives it back. It holds the gates the tutorial closes, watches every frame whether the
// ridden horse is within the map camera's bounds, and tells others by events when the map
// returns, when the quest log opens and when the quest button, the level bar, the stables and
// the follow view come and go. A panel of a subsystem not in the scene is skipped: its open logs
// and leaves the view as it is.
class MainViewGUICallerScript : public engine::Behaviour,
                                public MainViewShell,
                                public MainViewShop,
                                public FarmViewShell,
                                public FollowViewShell,
                                public StablesViewOpener,
                                public HorseCloseUpView,
                                public KeepOpenSource,
                                public WindowView {
public:
    static constexpr float MOVE_IN_DELAY = 0.25f;
    static constexpr float SWITCH_VIEW_WAIT = 0.5f;
    static constexpr float CLOSE_FOLLOW_AFTER_STYLE_CHANGE = 0.5f;
    static constexpr float SCREENSHOT_DELAY = 2.0f;
    static constexpr const char* SHOP_WAIT_TEXT = "Please Wait...";
    static constexpr const char* TAP_NAVIGATION_TERM = "Tap Navigation";
    static constexpr const char* JOYSTICK_STYLE_TERM = "Joystick Style";
    static constexpr const char* NO_ACCESS_TERM = "InfoLabel_NoAccess";
    // A window that opens by itself waits until the screen has gone untouched this long, and
    // until a view that changed has settled this long.
    static constexpr double QUIET_BEFORE_WINDOW = 1.0;
    static constexpr double VIEW_SETTLE_TIME = 0.75;
    static constexpr const char* QUEST_NOTICE_WINDOW = "quest complete";
    static constexpr const char* PRIZE_WINDOW = "prize draw";
    static constexpr const char* CLAIM_DROP_WINDOW = "free gift";

    MainViewGUICallerScript();

    // Set on the scene object.
    UIGroup mainViewGroup, stablesViewGroup, horseFollowViewGroup;
    engine::Ref<engine::GameObject> farmIconsParent;
    UIGroup hideInMainView;
    engine::Ref<TabUI> shopUI, iapUI;
    std::string questAchievedPrefab;
    engine::Ref<engine::Transform> questParticleSpawnPos;
    engine::Ref<engine::GameObject> logoParent, shareButtonParent, chatMenuParent, bottomRightGroupParent,
        bottomLeftGroupParent, stablesViewBottomLeft, pleaseWaitLabelParent;
    engine::Ref<ButtonChecks> menuButton;
    engine::Ref<engine::ui::UILabel> loginRewardLabel;
    engine::Ref<engine::ui::UISprite> loginRewardSprite;
    engine::Ref<ShopGridFlags> shopController;
    engine::Ref<LevelProgressPanel> playerLevelProgress;
    engine::Ref<engine::ui::UILabel> shopWaitLabel;
    engine::Ref<DynamicLocalizedUILabel> camStyleLabel;

    // Gathered when the object is created.
    engine::Ref<engine::GameObject> mainCamera;
    std::string horseFollowCameraRigPrefab;
    engine::Ref<engine::GameObject> horseFollowCameraRig;
    engine::Ref<QuestAchievedNotice> questNotifier;
    engine::Ref<PlayerSpawner> playerSpawner;
    engine::Ref<MainViewNavigator> mainViewNavigator;
    engine::Ref<FollowTextDisplayer> followTextDisplayer;
    engine::Ref<UIOverlayDisplayer> uiOverlayDisplayer;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<StablesUI> stablesUI;
    engine::Ref<FarmPanel> farmUI;
    engine::Ref<FeedPanel> feedUI;
    engine::Ref<ChatPanel> chatUI;
    engine::Ref<HorseAnimatorUI> horseAnimUI;
    engine::Ref<LikesPanel> likesUI;
    engine::Ref<QuestLogPanel> questsUI;
    engine::Ref<TimedEventsPanel> eventsUI;
    engine::Ref<PrizeDraw> prizeUI;
    engine::Ref<PrizeHorseSelector> prizeHorse;
    engine::Ref<MenuUI> menuUI;
    engine::Ref<engine::GameObject> currencyParent;
    engine::Ref<ClaimDropDialog> claimDropDialog;
    engine::Ref<VipPointsController> vipController;
    engine::Ref<FollowController> followController;
    engine::Ref<ScreenshotSource> screenshotTaker;
    engine::Ref<SocialNetworkLogin> facebookController;
    engine::Ref<SocialAwards> awardManager;

    // The tutorial's gates.
    bool canShowShopIAPs = true;
    bool canShowCurrencyIAPs = true;
    bool canShowStableBottomLeft = true;
    bool canShowCloseUpView = true;

    bool viewingAnotherPlayerHorse = false;
    bool showingStableView = false;
    bool canShowMainView = true;
    bool camStyleWasChanged = false;
    // The current view group: one of the three above, or none before the first is shown.
    const UIGroup* currentGroup = nullptr;

    engine::Event<>& ReturnedToMainViewUI() override { return returnedToMainViewUI; }
    engine::Event<>& QuestLogShown() override { return questLogShown; }
    engine::Event<>& ClaimQuestShown() override { return claimQuestShown; }
    engine::Event<bool>& QuestButtonVisibilityChanged() { return questButtonVisibilityChanged; }
    engine::Event<bool>& PlayerLevelBarVisibilityChanged() { return playerLevelBarVisibilityChanged; }
    engine::Event<bool>& StableViewVisibilityChanged() { return stableViewVisibilityChanged; }
    // The own horse's transform and true when the follow view opens on it; none and false when
    // the follow view closes.
    engine::Event<engine::Transform*, bool>& HorseFollowViewEnabled() { return horseFollowViewEnabled; }
    // ReturnedToMainViewUI ends a hold on the game; the shell begins none.
    engine::Event<>& KeepOpenStarted() override { return keepOpenStarted; }
    engine::Event<>& KeepOpenEnded() override { return returnedToMainViewUI; }

    // The view under the windows.
    void WindowsOpened(ViewTake take) override;
    void WindowsClosed() override;
    void ShowCounters(bool in) override;
    // Nothing moves or waits on the view: no touch for a moment, no view change settling, no
    // glide, no message waiting for a touch.
    bool FreeForAWindow() const override;
    bool TutorialRuns() const override;

    // Views.
    void SwitchDisplayedGroup(const UIGroup& newGroup);
    void MoveInMainGroup();
    void ShowStablesView() override;
    void HideStablesView() override;
    void ShowHorseFollowView(engine::Transform& horseTransform) override;
    void ShowHorseCloseUpView() override;
    void ShowPlayerHorseFollowView();
    void CloseHorseFollowView() override;
    void DestroyHorseFollowCam();
    // The whole view's take while windows are open, and its return.
    void DisableCurrentGroup();
    void EnableCurrentGroup();
    void EnableNavigation();
    void DisableNavigation();
    void ToggleMobileTouchCamera(bool enabled);
    void ShowFollowUI();
    void HideFollowUI();
    void UpdateHorseBottomRightUI();
    void ShowHideCaveArea(bool show);
    bool InHorseFollowView() const override;
    bool InMainViewNoMenuShowing() const override;
    bool ShowingStableView() const override { return showingStableView; }
    // The quest log stands open over the map (or is about to).
    bool QuestLogShowing() const;
    void RepairGUI();

    // Panels.
    void ShowFarmUI(FarmInteractable& farmToShow) override;
    void HideFarmUI() override;
    void ShowShopUI() override;
    void DisplayShopUI();
    void HideShopUI();
    void ShowHorseshoeIAP() override;
    void ShowGemIAP() override;
    void HideIAP();
    void ShowQuestsUI() override;
    void HideQuestsUI() override;
    void ShowEventsUI() override;
    void HideEventsUI() override;
    void ShowPrizeUI() override;
    void ShowPrizeUIForHorse(int stableID) override;
    void ShowPrizeUIWhenFree(int stableID) override;
    void HidePrizeUI();
    void ShowMenuUI() override;
    void HideMenuUI() override;
    void ShowClaimDropUI() override;
    void ShowClaimDropUIWhenFree() override;
    void HideClaimDropUI() override;
    void ShowChatUI();
    void HideChatUI();
    void SwitchToMainViewShowFarm();

    // The quest-achieved notice.
    void CreateQuestNotifier();
    void OnQuestAchieved();
    bool ShowQuestNotice();
    void ClaimQuest();
    void CloseQuestNotification();
    void SetDisableQuestNotification(bool disable);

    // Screenshots, the navigation style, the login hint, the click router's texts.
    void TakeScreenshot();
    void HaltScreenshot();
    void ActivateScreenshot();
    void OnScreenshotTaken(const engine::render::RgbImage& screenshot);
    void OnScreenshotShareComplete();
    void ToggleScreenshotLogo(bool show);
    void ToggleCamStyle();
    void UpdateCamStyleText();
    void HideLoginRewardUI();
    void SelectHorseInStable();
    void ButtonClick(const std::string& buttonText, const std::string& parameter);

    // Single anchors, for the tutorial and the scene's buttons.
    void ShowBottomRightGroup();
    void HideBottomRightGroup();
    void DeactivateBottomRightGroup();
    void ShowBottomLeftGroup(const UIGroup& ignoreObjects);
    void HideBottomLeftGroup(const UIGroup& ignoreObjects);
    void ShowStablesBottomLeftGroup(const UIGroup& excludes);
    void HideMainViewGroup();
    void DeactivateMainViewGroup();
    void HideHorseFollowGroup();
    void HideChatButton();
    void DeactivateChatButton();
    void DeactivateRidingPanel();
    void ShowCurrencyGroup();
    void HideCurrencyGroup();
    void DeactivateCurrencyGroup();
    void HideShareButton();
    void ShowUIItem(engine::GameObject& item);
    void ToggleButtonActivity(engine::GameObject& buttonParent, bool active);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool InGroup(const UIGroup& group) const { return currentGroup == &group; }
    bool InMapGroup(const engine::GameObject& anchor) const;
    // Points the feeding panel and the bars at the horse the player rides.
    void FeedOwnHorse();
    void ShowCurrencyStore(int tab);
    // Whether a view is current: before the intro story ends none is, and nothing leads to the map.
    bool ViewShown() const;
    // Leaves the stables or the follow view for the map.
    void LeaveForMapView();
    // The map's buttons' take while windows are open, and their return.
    void OpenOverMap();
    void CloseOverMap();
    // The window on the object a panel's component sits on (its anchor), or none.
    template <class Panel>
    static Window* WindowOf(const Panel* panel) {
        const auto* component = dynamic_cast<const engine::Component*>(panel);
        return component ? Window::On(component->gameObject()) : nullptr;
    }
    // The quest log, from the view or from the window it is opened from; it comes in once the map
    // is the view.
    void OpenQuestLog(const engine::GameObject* from);
    void ShowQuestLog();
    void ShowEvents();
    // A panel over the map shows at once on the map; from another view it shows once the view has
    // changed to the map, while its window stays open.
    void ShowOverMap(Window& window, void (MainViewGUICallerScript::*show)());
    engine::Routine ShowOverMapAfterSwitch(engine::Ref<Window> window, void (MainViewGUICallerScript::*show)());
    void CloseFollowViewAfterStyleChange();
    // A glide to a farm is a change of view under way: the map's buttons stay away until the
    // farm panel it leads to has opened, or come back when it led to none.
    void FollowFarmGlide();
    void MoveOutCurrentGroup();
    void MoveInCurrentGroup();
    void SetFreeLookEnabled(bool enabled);
    void HideFeed();
    void ShowFeed();
    void ShowChatPreview();
    void HideChatPreview();
    void ShowRidingPanel();
    void HideRidingPanel();
    void HideLikes();
    void HideFarmPanel();
    void HideQuestLog();
    void HideEventsPanel();
    void HidePrizePanel();
    void HideShopTabs();
    static void HidePanelWindow(Window* window, bool shows, const std::function<void()>& hide);
    static bool Shows(const Window* window);
    void HideVipBar();
    void ShowVipBar();
    void MoveInOrOut(const engine::Ref<engine::GameObject>& anchor, bool in);
    void PointLabelsAt(engine::GameObject* camera, engine::Transform* pointOfView);
    void RaiseBars(bool visible);
    void SetMenuButtonActive(bool active);
    void PlayDialogOpen() const;
    void PlayForward() const;
    void PlayBack() const;
    // Whether the panel is in the scene; logs when it is not.
    bool Present(const void* panel, const char* name) const;
    // A part of the view comes in only while no window stands over it: one the tutorial asks for
    // under a window (an anchor, with the items to leave alone) comes with the view when the last
    // window has closed, the latest ask for each anchor.
    void ShowViewPart(engine::GameObject* anchor, SkipList skip = std::nullopt);
    void ShowViewPartsAfterWindows();

    engine::Event<> returnedToMainViewUI, questLogShown, claimQuestShown, keepOpenStarted;
    engine::Event<bool> questButtonVisibilityChanged, playerLevelBarVisibilityChanged, stableViewVisibilityChanged;
    engine::Event<engine::Transform*, bool> horseFollowViewEnabled;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription closeUpArrival;
    engine::Subscription rigTargetGone;
    engine::Subscription shopRefreshed;
    // The notice's claim is opening the quest log: ClaimQuestShown follows the open.
    bool claimOpensLog = false;
    // How the first of the windows open took the view.
    ViewTake windowTake = ViewTake::Nothing;
    bool mapAwayForGlide = false;
    double lastTouchAt = -QUIET_BEFORE_WINDOW;
    double viewChangedAt = -VIEW_SETTLE_TIME;
    struct ViewPart {
        engine::Ref<engine::GameObject> anchor;
        SkipList skip;
    };
    std::vector<ViewPart> partsAfterWindows;
};

}
