// The panel half of the main view shell: each panel's open and close, the quest-achieved notice,
// the screenshot sequence, the navigation style and the single anchors.
#include "mainscene/shell/MainViewGUICallerScript.h"

#include "core/hub/ShopGridFlags.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/SettingsController.h"
#include "mainscene/farms/FarmPanel.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/shell/ChatPanel.h"
#include "mainscene/shell/ClaimDropDialog.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/shell/PrizeDraw.h"
#include "mainscene/stables/PrizeHorseSelector.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "mainscene/shell/QuestLogPanel.h"
#include "mainscene/shell/ScreenshotSource.h"
#include "mainscene/shell/TimedEventsPanel.h"
#include "mainscene/stables/StablesUI.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

// --- the farm panel ---

void MainViewGUICallerScript::ShowFarmUI(FarmInteractable& farmToShow) {
    if (!Present(farmUI.Get(), "farm panel")) return;
    Window* window = WindowOf(farmUI.Get());
    if (window && window->Open(nullptr, [&] { farmUI->Show(farmToShow); })) PlayDialogOpen();
}

void MainViewGUICallerScript::HideFarmUI() {
    if (!Present(farmUI.Get(), "farm panel")) return;
    Window::CloseOrHide(WindowOf(farmUI.Get()), [this] { farmUI->Hide(); });
    PlayBack();
}

// --- the horse shop and the currency store ---

// The shop is open from the tap on, while its grids are rebuilt: it comes in once the rebuild
// reports done, and only that once.
void MainViewGUICallerScript::ShowShopUI() {
    Window* window = shopUI ? shopUI->window() : nullptr;
    if (!Present(shopUI.Get(), "horse shop") || !window) return;
    window->Open(nullptr, [this] {
        if (auto* shop = shopController.Get()) {
            const bool normal = shop->normalPanelsrequireUpdating();
            if (normal || shop->vipGridRequiresUpdating()) {
                shopRefreshed = shop->PanelsRefreshed().Subscribe([this] {
                    shopRefreshed.Reset();
                    DisplayShopUI();
                });
                if (normal) shop->RefreshNormalHorsePanels();
                shop->RefreshVIPHorsesIfRequired();
                return;
            }
        }
        DisplayShopUI();
        if (auto* label = shopWaitLabel.Get()) label->SetText("");
    });
}

void MainViewGUICallerScript::DisplayShopUI() {
    const Window* window = shopUI ? shopUI->window() : nullptr;
    if (!Present(shopUI.Get(), "horse shop") || !window || !window->IsOpen()) return;
    shopUI->Show(canShowShopIAPs);
    if (canShowShopIAPs) ShowVipBar();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideShopUI() {
    if (!Present(shopUI.Get(), "horse shop")) return;
    shopRefreshed.Reset();
    Window::CloseOrHide(shopUI->window(), [this] { shopUI->Hide(); });
    HideVipBar();
    PlayBack();
}

void MainViewGUICallerScript::ShowHorseshoeIAP() { ShowCurrencyStore(0); }

void MainViewGUICallerScript::ShowGemIAP() { ShowCurrencyStore(1); }

void MainViewGUICallerScript::ShowCurrencyStore(int tab) {
    if (!canShowCurrencyIAPs) {
        if (auto* framework = uiFramework.Get()) framework->ShowInfo(NO_ACCESS_TERM);
        return;
    }
    Window* window = iapUI ? iapUI->window() : nullptr;
    if (!Present(iapUI.Get(), "currency store") || !window) return;
    // A shortfall is met in the window the tap was made in (the shop's buy, the log's level, the
    // draw's raise, the events' finish): the store opens from it, and takes the place of the shop,
    // the prize draw and the panels over the map. One met on the view is asked from the view.
    const bool opened = window->Open(WindowStack::TappedWindow(), [this, tab] {
        iapUI->ShowTab(tab);
        ShowVipBar();
    });
    if (!opened) return;
    HideShopTabs();
    HidePrizePanel();
    HideFarmPanel();
    HideQuestLog();
    HideEventsPanel();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideIAP() {
    if (!Present(iapUI.Get(), "currency store")) return;
    Window::CloseOrHide(iapUI->window(), [this] { iapUI->Hide(); });
    HideVipBar();
    PlayBack();
}

// --- the quest log and the timed events ---

void MainViewGUICallerScript::ShowQuestsUI() { OpenQuestLog(nullptr); }

// From another view the log is open from the request on, while the view changes to the map.
void MainViewGUICallerScript::OpenQuestLog(const engine::GameObject* from) {
    Window* window = WindowOf(questsUI.Get());
    const auto show = [this, window] { ShowOverMap(*window, &MainViewGUICallerScript::ShowQuestLog); };
    const bool opened = Present(questsUI.Get(), "quest log") && window && ViewShown() && window->Open(from, show);
    if (!opened) claimOpensLog = false;
}

void MainViewGUICallerScript::ShowQuestLog() {
    PlayDialogOpen();
    questsUI->Show();
    questLogShown.Raise();
    if (claimOpensLog) {
        claimOpensLog = false;
        claimQuestShown.Raise();
    }
}

void MainViewGUICallerScript::HideQuestsUI() {
    if (!Present(questsUI.Get(), "quest log")) return;
    Window::CloseOrHide(WindowOf(questsUI.Get()), [this] { questsUI->Hide(); });
    PlayBack();
}

void MainViewGUICallerScript::ShowEventsUI() {
    Window* window = WindowOf(eventsUI.Get());
    if (!Present(eventsUI.Get(), "events panel") || !window || !ViewShown()) return;
    window->Open(nullptr, [this, window] { ShowOverMap(*window, &MainViewGUICallerScript::ShowEvents); });
}

void MainViewGUICallerScript::ShowEvents() {
    PlayDialogOpen();
    eventsUI->Show();
}

void MainViewGUICallerScript::HideEventsUI() {
    if (!Present(eventsUI.Get(), "events panel")) return;
    Window::CloseOrHide(WindowOf(eventsUI.Get()), [this] { eventsUI->Hide(); });
    PlayBack();
}

// From another view a panel over the map comes in once the map is the view: its window, open from
// the request, stays open across the wait.
void MainViewGUICallerScript::ShowOverMap(Window& window, void (MainViewGUICallerScript::*show)()) {
    if (InGroup(mainViewGroup)) {
        (this->*show)();
        return;
    }
    LeaveForMapView();
    StartCoroutine(ShowOverMapAfterSwitch(engine::Ref<Window>(&window), show));
}

engine::Routine MainViewGUICallerScript::ShowOverMapAfterSwitch(engine::Ref<Window> window,
                                                               void (MainViewGUICallerScript::*show)()) {
    co_await engine::WaitForSeconds{SWITCH_VIEW_WAIT};
    if (window && window->IsOpen()) (this->*show)();
}

// Before the intro story ends no view is current, and nothing leads to the map: a panel over the
// map is refused rather than waited for for ever.
bool MainViewGUICallerScript::ViewShown() const {
    if (currentGroup) return true;
    engine::Log::Info("MainViewGUICallerScript: no view is shown yet; the panel stays closed");
    return false;
}

void MainViewGUICallerScript::LeaveForMapView() {
    if (InGroup(stablesViewGroup))
        HideStablesView();
    else if (InGroup(horseFollowViewGroup))
        CloseHorseFollowView();
}

void MainViewGUICallerScript::OpenOverMap() {
    MoveOutCurrentGroup();
    DisableNavigation();
    HideChatPreview();
    HideRidingPanel();
    RaiseBars(false);
}

void MainViewGUICallerScript::CloseOverMap() {
    MoveInCurrentGroup();
    if (auto* ui = uiFramework.Get(); ui && InGroup(mainViewGroup)) ui->MoveIn(farmIconsParent, MOVE_IN_DELAY);
    ShowChatPreview();
    ShowRidingPanel();
    if (InGroup(mainViewGroup)) EnableNavigation();
    RaiseBars(true);
}

void MainViewGUICallerScript::ShowCounters(bool in) { MoveInOrOut(currencyParent, in); }

void MainViewGUICallerScript::SwitchToMainViewShowFarm() {
    if (InGroup(stablesViewGroup))
        HideStablesView();
    else if (InGroup(horseFollowViewGroup))
        CloseHorseFollowView();
    if (auto* navigator = mainViewNavigator.Get()) navigator->MoveToNearestFarm();
}

// --- the prize draw, the menu, the claim dialog ---

void MainViewGUICallerScript::ShowPrizeUI() {
    if (Present(prizeUI.Get(), "prize draw") && prizeUI->Show()) PlayDialogOpen();
}

void MainViewGUICallerScript::ShowPrizeUIForHorse(int stableID) {
    if (auto* prize = prizeHorse.Get()) prize->SetHorseToShow(stableID);
    ShowPrizeUI();
}

void MainViewGUICallerScript::ShowPrizeUIWhenFree(int stableID) {
    WindowStack::ShowWhenFree(PRIZE_WINDOW, [self = engine::Ref<MainViewGUICallerScript>(this), stableID] {
        if (!self) return false;
        self->ShowPrizeUIForHorse(stableID);
        const Window* window = WindowOf(self->prizeUI.Get());
        return window && window->IsOpen();
    });
}

void MainViewGUICallerScript::HidePrizeUI() {
    if (!Present(prizeUI.Get(), "prize draw")) return;
    prizeUI->Hide();
    PlayBack();
}

void MainViewGUICallerScript::ShowMenuUI() {
    Window* window = WindowOf(menuUI.Get());
    if (!Present(menuUI.Get(), "menu") || !window) return;
    if (window->Open(nullptr, [this] { menuUI->Show(); })) PlayDialogOpen();
}

void MainViewGUICallerScript::HideMenuUI() {
    if (!Present(menuUI.Get(), "menu")) return;
    Window::CloseOrHide(WindowOf(menuUI.Get()), [this] { menuUI->Hide(); });
    if (camStyleWasChanged) {
        Invoke("CloseFollowViewAfterStyleChange", CLOSE_FOLLOW_AFTER_STYLE_CHANGE);
        camStyleWasChanged = false;
    }
    PlayBack();
}

// The follow rig steers by the navigation style it was made with, so a switch in the menu closes
// the follow view; the stables and the map view stay as they are.
void MainViewGUICallerScript::CloseFollowViewAfterStyleChange() {
    if (InGroup(horseFollowViewGroup)) CloseHorseFollowView();
}

void MainViewGUICallerScript::ShowClaimDropUI() {
    Window* window = WindowOf(claimDropDialog.Get());
    if (!Present(claimDropDialog.Get(), "claim dialog") || !window) return;
    if (window->Open(nullptr, [this] { claimDropDialog->Show(); })) PlayDialogOpen();
}

void MainViewGUICallerScript::ShowClaimDropUIWhenFree() {
    WindowStack::ShowWhenFree(CLAIM_DROP_WINDOW, [self = engine::Ref<MainViewGUICallerScript>(this)] {
        if (!self) return false;
        self->ShowClaimDropUI();
        const Window* window = WindowOf(self->claimDropDialog.Get());
        return window && window->IsOpen();
    });
}

void MainViewGUICallerScript::HideClaimDropUI() {
    if (!Present(claimDropDialog.Get(), "claim dialog")) return;
    Window::CloseOrHide(WindowOf(claimDropDialog.Get()), [this] { claimDropDialog->Hide(); });
    PlayBack();
}

// --- the chat window ---

// A window that does not open for this player leaves the view as it is: nothing would close it.
void MainViewGUICallerScript::ShowChatUI() {
    if (Present(chatUI.Get(), "chat") && chatUI->ShowChatWindow()) PlayForward();
}

void MainViewGUICallerScript::HideChatUI() {
    if (!Present(chatUI.Get(), "chat")) return;
    chatUI->HideChatWindow();
    PlayBack();
}

// --- the quest-achieved notice ---

void MainViewGUICallerScript::CreateQuestNotifier() {
    if (questAchievedPrefab.empty() || !runtime().GetTemplates().Has(questAchievedPrefab)) {
        engine::Log::Info("MainViewGUICallerScript: no quest-achieved notice in this game");
        return;
    }
    engine::Transform* root = nullptr;
    if (auto* log = dynamic_cast<engine::Component*>(questsUI.Get())) root = &log->transform().root();
    if (!root && uiFramework && uiFramework->uiRoot) root = &uiFramework->uiRoot->transform();
    engine::GameObject* made = Instantiate(questAchievedPrefab, root);
    auto* notice = made ? made->GetComponent<QuestAchievedNotice>() : nullptr;
    if (!notice) {
        engine::Log::Error("MainViewGUICallerScript: the template \"" + questAchievedPrefab +
                           "\" carries no quest-achieved notice");
        return;
    }
    questNotifier = notice;
    if (auto* spawn = questParticleSpawnPos.Get()) notice->SetParticleSpawnPos(*spawn);
    subscriptions.push_back(
        notice->QuestAchieved().Subscribe([this](QuestAchievedNotice&, const IntIdEventArgs&) { OnQuestAchieved(); }));
    notice->claimButton().onClick.Add(*this, &MainViewGUICallerScript::ClaimQuest);
    notice->laterButton().onClick.Add(*this, &MainViewGUICallerScript::CloseQuestNotification);
}

// The notice waits its turn with the other windows that open by themselves; the tutorial's steps
// wait for it, so it opens during the tutorial too, once the window its quest came from closed.
void MainViewGUICallerScript::OnQuestAchieved() {
    // A quest finished while the notice stands is told by the same notice.
    if (auto* notice = questNotifier.Get(); notice && notice->IsShowing()) return;
    WindowStack::ShowWhenFree(QUEST_NOTICE_WINDOW, [self = engine::Ref<MainViewGUICallerScript>(this)] {
        return self && self->ShowQuestNotice();
    }, WindowLine::Tutorial::Opens);
}

// At its turn nothing stands open but during the tutorial, whose notice comes as it asks (a step
// waits for it): it takes the place of the panels over the map (the farm panel its quest came
// from, the shop) and stands over any other window, so it is asked from the window on top.
bool MainViewGUICallerScript::ShowQuestNotice() {
    auto* notice = questNotifier.Get();
    Window* window = WindowOf(notice);
    if (!window) return false;
    HideFarmPanel();
    HideQuestLog();
    HideEventsPanel();
    HideShopTabs();
    HideVipBar();
    HidePrizePanel();
    return window->Open(WindowStack::TopWindow(), [notice] { notice->StartQuestAchievedSequence(); });
}

// The claim opens the quest log from the notice, which it takes the place of: the notice leaves
// first, and its window closes once the log's is open, so the view stays taken between the two.
void MainViewGUICallerScript::ClaimQuest() {
    auto* notice = questNotifier.Get();
    if (notice) notice->HideQuestAchievedPanel();
    if (auto* prize = prizeUI.Get()) prize->HideWonItemPanel();
    claimOpensLog = true;
    Window* window = WindowOf(notice);
    OpenQuestLog(window ? &window->gameObject() : nullptr);
    Window::CloseOrHide(window, [] {});
}

void MainViewGUICallerScript::CloseQuestNotification() {
    PlayBack();
    auto* notice = questNotifier.Get();
    Window::CloseOrHide(WindowOf(notice), [notice] {
        if (notice) notice->HideQuestAchievedPanel();
    });
    if (auto* prize = prizeUI.Get()) prize->HideWonItemPanel();
}

void MainViewGUICallerScript::SetDisableQuestNotification(bool disable) {
    if (auto* notice = questNotifier.Get()) notice->SetQuestNotificationDisabled(disable);
}

// --- screenshots ---

void MainViewGUICallerScript::TakeScreenshot() {
    MoveOutCurrentGroup();
    HideFeed();
    HideFarmPanel();
    HideQuestLog();
    HideEventsPanel();
    HideChatPreview();
    HideRidingPanel();
    HideLikes();
    if (auto* ui = uiFramework.Get()) {
        ui->MoveOut(currencyParent);
        ui->MoveOut(shareButtonParent);
        ui->MoveIn(logoParent, MOVE_IN_DELAY);
    }
    // The wait text answers the tap at once; it leaves for the frame of the capture only.
    if (auto* wait = pleaseWaitLabelParent.Get()) UIFramework::ActivateArray(*wait);
    Invoke("ActivateScreenshot", SCREENSHOT_DELAY);
}

void MainViewGUICallerScript::HaltScreenshot() {
    if (auto* taker = screenshotTaker.Get()) taker->ToggleHaltScreenshot(false);
}

void MainViewGUICallerScript::ActivateScreenshot() {
    if (auto* wait = pleaseWaitLabelParent.Get()) UIFramework::DeactivateArray(*wait);
    if (auto* taker = screenshotTaker.Get()) taker->ToggleHaltScreenshot(true);
}

void MainViewGUICallerScript::OnScreenshotTaken(const engine::render::RgbImage&) {
    // At once: the share's answer may come before a move-in's delay is over.
    if (auto* wait = pleaseWaitLabelParent.Get()) UIFramework::ActivateArray(*wait);
    if (auto* ui = uiFramework.Get()) ui->MoveOut(logoParent);
}

void MainViewGUICallerScript::OnScreenshotShareComplete() {
    EnableCurrentGroup();
    if (auto* ui = uiFramework.Get()) {
        ui->MoveIn(currencyParent, MOVE_IN_DELAY);
        ui->MoveIn(shareButtonParent, MOVE_IN_DELAY);
        ui->MoveOut(pleaseWaitLabelParent);
    }
}

void MainViewGUICallerScript::ToggleScreenshotLogo(bool show) { MoveInOrOut(logoParent, show); }

void MainViewGUICallerScript::MoveInOrOut(const engine::Ref<engine::GameObject>& anchor, bool in) {
    auto* ui = uiFramework.Get();
    if (!ui) return;
    if (in)
        ui->MoveIn(anchor, MOVE_IN_DELAY);
    else
        ui->MoveOut(anchor);
}

// --- the navigation style, the login hint, the stables' buttons ---

void MainViewGUICallerScript::ToggleCamStyle() {
    SettingsController& settings = SettingsController::Of(runtime());
    settings.ToggleStandardNavigation(!settings.StandardNavigationEnabled());
    camStyleWasChanged = true;
    UpdateCamStyleText();
}

void MainViewGUICallerScript::UpdateCamStyleText() {
    if (auto* label = camStyleLabel.Get())
        label->SetTextFromTerm(SettingsController::Of(runtime()).StandardNavigationEnabled() ? TAP_NAVIGATION_TERM
                                                                                             : JOYSTICK_STYLE_TERM);
}

void MainViewGUICallerScript::HideLoginRewardUI() {
    if (auto* label = loginRewardLabel.Get()) label->gameObject().SetActive(false);
    if (auto* sprite = loginRewardSprite.Get()) sprite->gameObject().SetActive(false);
}

void MainViewGUICallerScript::SelectHorseInStable() {
    if (auto* stables = stablesUI.Get()) stables->SelectHorse();
}

void MainViewGUICallerScript::ButtonClick(const std::string& buttonText, const std::string&) {
    if (buttonText.find("Buy") != std::string::npos && buttonText.find("Stable") != std::string::npos)
        if (auto* stables = stablesUI.Get()) stables->BuyStable();
}

// --- single anchors ---

void MainViewGUICallerScript::ShowBottomRightGroup() { ShowViewPart(bottomRightGroupParent.Get()); }

void MainViewGUICallerScript::HideBottomRightGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(bottomRightGroupParent);
}

void MainViewGUICallerScript::DeactivateBottomRightGroup() {
    if (auto* anchor = bottomRightGroupParent.Get()) UIFramework::DeactivateArray(*anchor);
}

void MainViewGUICallerScript::ShowBottomLeftGroup(const UIGroup& ignoreObjects) {
    ShowViewPart(bottomLeftGroupParent.Get(), ignoreObjects);
}

void MainViewGUICallerScript::HideBottomLeftGroup(const UIGroup& ignoreObjects) {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(bottomLeftGroupParent, ignoreObjects);
}

void MainViewGUICallerScript::ShowStablesBottomLeftGroup(const UIGroup& excludes) {
    ShowViewPart(stablesViewBottomLeft.Get(), excludes);
}

void MainViewGUICallerScript::HideMainViewGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(mainViewGroup);
}

void MainViewGUICallerScript::DeactivateMainViewGroup() { UIFramework::DeactivateGroup(mainViewGroup); }

void MainViewGUICallerScript::HideHorseFollowGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(horseFollowViewGroup);
}

void MainViewGUICallerScript::HideChatButton() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(chatMenuParent);
}

void MainViewGUICallerScript::DeactivateChatButton() {
    if (auto* anchor = chatMenuParent.Get()) UIFramework::DeactivateArray(*anchor);
}

void MainViewGUICallerScript::DeactivateRidingPanel() {
    if (auto* riding = horseAnimUI.Get()) UIFramework::DeactivateArray(riding->gameObject());
}

void MainViewGUICallerScript::ShowCurrencyGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
}

void MainViewGUICallerScript::HideCurrencyGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(currencyParent);
}

void MainViewGUICallerScript::DeactivateCurrencyGroup() {
    if (auto* anchor = currencyParent.Get()) UIFramework::DeactivateArray(*anchor);
}

void MainViewGUICallerScript::HideShareButton() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(shareButtonParent);
}

void MainViewGUICallerScript::ShowUIItem(engine::GameObject& item) { ShowViewPart(&item); }

void MainViewGUICallerScript::ToggleButtonActivity(engine::GameObject& buttonParent, bool active) {
    UIFramework::ToggleButtonActivity(buttonParent, active);
}

}
