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
    farmUI->Show(farmToShow);
    MoveOutCurrentGroup();
    HideChatPreview();
    HideLikes();
    HideRidingPanel();
    if (InGroup(mainViewGroup)) {
        DisableNavigation();
    } else if (InGroup(horseFollowViewGroup)) {
        HideFeed();
        SetFreeLookEnabled(false);
    }
    PlayDialogOpen();
    RaiseBars(false);
}

void MainViewGUICallerScript::HideFarmUI() {
    if (!Present(farmUI.Get(), "farm panel")) return;
    farmUI->Hide();
    if (WaitsForWindows("view", [this] { EnableCurrentGroup(); })) return;
    MoveInCurrentGroup();
    ShowChatPreview();
    UpdateHorseBottomRightUI();
    if (InGroup(mainViewGroup)) {
        EnableNavigation();
    } else if (InGroup(horseFollowViewGroup)) {
        ShowFeed();
        SetFreeLookEnabled(true);
    }
    PlayBack();
    RaiseBars(true);
}

// --- the horse shop and the currency store ---

void MainViewGUICallerScript::ShowShopUI() {
    if (!Present(shopUI.Get(), "horse shop")) return;
    if (auto* shop = shopController.Get()) {
        const bool normal = shop->normalPanelsrequireUpdating();
        if (normal || shop->vipGridRequiresUpdating()) {
            // The shop opens once its rebuild reports done, and only that once.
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
}

void MainViewGUICallerScript::DisplayShopUI() {
    if (!Present(shopUI.Get(), "horse shop")) return;
    shopUI->Show(canShowShopIAPs);
    if (canShowShopIAPs) ShowVipBar();
    DisableCurrentGroup();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideShopUI() {
    if (!Present(shopUI.Get(), "horse shop")) return;
    shopUI->Hide();
    HideVipBar();
    EnableCurrentGroup();
    PlayBack();
}

void MainViewGUICallerScript::ShowHorseshoeIAP() { ShowCurrencyStore(0); }

void MainViewGUICallerScript::ShowGemIAP() { ShowCurrencyStore(1); }

void MainViewGUICallerScript::ShowCurrencyStore(int tab) {
    if (!canShowCurrencyIAPs) {
        if (auto* framework = uiFramework.Get()) framework->ShowInfo(NO_ACCESS_TERM);
        return;
    }
    if (!Present(iapUI.Get(), "currency store")) return;
    iapUI->ShowTab(tab);
    ShowVipBar();
    HideShopTabs();
    HidePrizePanel();
    DisableCurrentGroup();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideIAP() {
    if (!Present(iapUI.Get(), "currency store")) return;
    iapUI->Hide();
    HideVipBar();
    if (WaitsForWindows("view", [this] { EnableCurrentGroup(); })) return;
    // Out of the map's bounds the follow view keeps its group and feed panel off the screen (the
    // bounds watch brings them back); the other views always come back whole.
    if (canShowMainView || !InGroup(horseFollowViewGroup)) {
        EnableCurrentGroup();
    } else {
        ShowChatPreview();
        UpdateHorseBottomRightUI();
        SetFreeLookEnabled(true);
    }
    PlayBack();
}

// --- the quest log and the timed events ---

void MainViewGUICallerScript::ShowQuestsUI() {
    if (!Present(questsUI.Get(), "quest log")) return;
    if (!InGroup(mainViewGroup)) {
        if (LeaveForMapView()) StartCoroutine(SwitchToMainViewShowQuestsUI(SWITCH_VIEW_WAIT));
        return;
    }
    PlayDialogOpen();
    questsUI->Show();
    OpenOverMap();
    questLogShown.Raise();
    RaiseBars(false);
    if (claimOpensLog) {
        claimOpensLog = false;
        claimQuestShown.Raise();
    }
}

void MainViewGUICallerScript::HideQuestsUI() {
    if (!Present(questsUI.Get(), "quest log")) return;
    questsUI->Hide();
    CloseOverMap();
}

void MainViewGUICallerScript::ShowEventsUI() {
    if (!Present(eventsUI.Get(), "events panel")) return;
    if (!InGroup(mainViewGroup)) {
        if (LeaveForMapView()) StartCoroutine(SwitchToMainViewShowEventsUI(SWITCH_VIEW_WAIT));
        return;
    }
    PlayDialogOpen();
    eventsUI->Show();
    OpenOverMap();
    RaiseBars(false);
}

void MainViewGUICallerScript::HideEventsUI() {
    if (!Present(eventsUI.Get(), "events panel")) return;
    eventsUI->Hide();
    CloseOverMap();
}

engine::Routine MainViewGUICallerScript::SwitchToMainViewShowQuestsUI(float timeToSwitch) {
    co_await engine::WaitForSeconds{timeToSwitch};
    ShowQuestsUI();
}

engine::Routine MainViewGUICallerScript::SwitchToMainViewShowEventsUI(float timeToSwitch) {
    co_await engine::WaitForSeconds{timeToSwitch};
    ShowEventsUI();
}

// Before the intro story ends no view is current, and nothing leads to the map: the open is
// refused rather than retried for ever.
bool MainViewGUICallerScript::LeaveForMapView() {
    if (InGroup(stablesViewGroup)) {
        HideStablesView();
    } else if (InGroup(horseFollowViewGroup)) {
        CloseHorseFollowView();
    } else {
        engine::Log::Info("MainViewGUICallerScript: no view is shown yet; the panel stays closed");
        claimOpensLog = false;
        return false;
    }
    return true;
}

void MainViewGUICallerScript::OpenOverMap() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(mainViewGroup);
    DisableNavigation();
    HideFarmPanel();
    HideChatPreview();
    HideRidingPanel();
}

void MainViewGUICallerScript::CloseOverMap() {
    if (WaitsForWindows("over map", [this] { CloseOverMap(); })) return;
    MoveInCurrentGroup();
    ShowChatPreview();
    ShowRidingPanel();
    if (InGroup(mainViewGroup)) EnableNavigation();
    PlayBack();
    RaiseBars(true);
}

void MainViewGUICallerScript::SwitchToMainViewShowFarm() {
    if (InGroup(stablesViewGroup))
        HideStablesView();
    else if (InGroup(horseFollowViewGroup))
        CloseHorseFollowView();
    if (auto* navigator = mainViewNavigator.Get()) navigator->MoveToNearestFarm();
}

// --- the prize draw, the menu, the claim dialog ---

void MainViewGUICallerScript::ShowPrizeUI() {
    if (!Present(prizeUI.Get(), "prize draw")) return;
    if (!prizeUI->Show()) return;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    DisableCurrentGroup();
    PlayDialogOpen();
}

void MainViewGUICallerScript::ShowPrizeUIForHorse(int stableID) {
    if (auto* prize = prizeHorse.Get()) prize->SetHorseToShow(stableID);
    ShowPrizeUI();
}

void MainViewGUICallerScript::HidePrizeUI() {
    if (!Present(prizeUI.Get(), "prize draw")) return;
    prizeUI->Hide();
    EnableCurrentGroup();
    PlayBack();
}

void MainViewGUICallerScript::ShowMenuUI() {
    if (!Present(menuUI.Get(), "menu")) return;
    menuUI->Show();
    if (auto* ui = uiFramework.Get()) ui->MoveOut(currencyParent);
    DisableCurrentGroup();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideMenuUI() {
    if (!Present(menuUI.Get(), "menu")) return;
    menuUI->Hide();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    EnableCurrentGroup();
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
    if (!Present(claimDropDialog.Get(), "claim dialog")) return;
    claimDropDialog->Show();
    if (auto* ui = uiFramework.Get()) ui->MoveOut(currencyParent);
    DisableCurrentGroup();
    PlayDialogOpen();
}

void MainViewGUICallerScript::HideClaimDropUI() {
    if (!Present(claimDropDialog.Get(), "claim dialog")) return;
    claimDropDialog->Hide();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    EnableCurrentGroup();
    PlayBack();
}

// --- the chat window ---

void MainViewGUICallerScript::ShowChatUI() {
    if (!Present(chatUI.Get(), "chat")) return;
    // A window that does not open for this player leaves the view as it is: nothing would close it.
    if (!chatUI->ShowChatWindow()) return;
    MoveOutCurrentGroup();
    if (auto* ui = uiFramework.Get()) ui->MoveOut(currencyParent);
    if (InGroup(mainViewGroup)) {
        HideLikes();
        HideRidingPanel();
        DisableNavigation();
        RaiseBars(false);
    } else if (InGroup(horseFollowViewGroup)) {
        HideFeed();
        if (auto* ui = uiFramework.Get()) ui->MoveOut(shareButtonParent);
        HideLikes();
        HideRidingPanel();
        SetFreeLookEnabled(false);
    }
    PlayForward();
}

void MainViewGUICallerScript::HideChatUI() {
    if (!Present(chatUI.Get(), "chat")) return;
    chatUI->HideChatWindow();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    if (WaitsForWindows("view", [this] { EnableCurrentGroup(); })) return;
    if (InGroup(mainViewGroup)) {
        if (auto* ui = uiFramework.Get()) ui->MoveInGroup(mainViewGroup, MOVE_IN_DELAY);
        UpdateHorseBottomRightUI();
        EnableNavigation();
        playerLevelBarVisibilityChanged.Raise(true);
    } else if (InGroup(horseFollowViewGroup)) {
        if (canShowMainView) {
            if (auto* ui = uiFramework.Get()) ui->MoveInGroup(horseFollowViewGroup, MOVE_IN_DELAY);
            ShowFeed();
        }
        UpdateHorseBottomRightUI();
        SetFreeLookEnabled(true);
    }
    if (InGroup(mainViewGroup) || InGroup(horseFollowViewGroup)) questButtonVisibilityChanged.Raise(true);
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
// wait for it, so it opens during the tutorial too, over the farm panel its quest came from.
void MainViewGUICallerScript::OnQuestAchieved() {
    // A quest finished while the notice stands is told by the same notice.
    if (auto* notice = questNotifier.Get(); notice && notice->IsShowing()) return;
    ShowWhenFree(QUEST_NOTICE_WINDOW, [self = engine::Ref<MainViewGUICallerScript>(this)] {
        if (!self) return false;
        self->ShowQuestNotice();
        return true;
    }, Tutorial::Opens);
}

void MainViewGUICallerScript::ShowQuestNotice() {
    DisableCurrentGroup();
    HideShopTabs();
    HideVipBar();
    HidePrizePanel();
    if (auto* ui = uiFramework.Get()) ui->MoveOut(currencyParent);
    if (auto* notice = questNotifier.Get()) notice->StartQuestAchievedSequence();
}

void MainViewGUICallerScript::ClaimQuest() {
    if (auto* notice = questNotifier.Get()) notice->HideQuestAchievedPanel();
    if (auto* prize = prizeUI.Get()) prize->HideWonItemPanel();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    claimOpensLog = true;
    ShowQuestsUI();
}

void MainViewGUICallerScript::CloseQuestNotification() {
    PlayBack();
    if (auto* notice = questNotifier.Get()) notice->HideQuestAchievedPanel();
    if (auto* prize = prizeUI.Get()) prize->HideWonItemPanel();
    if (auto* ui = uiFramework.Get()) ui->MoveIn(currencyParent, MOVE_IN_DELAY);
    EnableCurrentGroup();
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

void MainViewGUICallerScript::ToggleScreenshotLogo(bool show) {
    auto* ui = uiFramework.Get();
    if (!ui) return;
    if (show)
        ui->MoveIn(logoParent, MOVE_IN_DELAY);
    else
        ui->MoveOut(logoParent);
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

void MainViewGUICallerScript::ShowBottomRightGroup() {
    if (WaitsForWindows("bottom right", [this] { ShowBottomRightGroup(); })) return;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(bottomRightGroupParent, MOVE_IN_DELAY);
}

void MainViewGUICallerScript::HideBottomRightGroup() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(bottomRightGroupParent);
}

void MainViewGUICallerScript::DeactivateBottomRightGroup() {
    if (auto* anchor = bottomRightGroupParent.Get()) UIFramework::DeactivateArray(*anchor);
}

void MainViewGUICallerScript::ShowBottomLeftGroup(const UIGroup& ignoreObjects) {
    if (WaitsForWindows("bottom left", [this, ignoreObjects] { ShowBottomLeftGroup(ignoreObjects); })) return;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(bottomLeftGroupParent, MOVE_IN_DELAY, ignoreObjects);
}

void MainViewGUICallerScript::HideBottomLeftGroup(const UIGroup& ignoreObjects) {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(bottomLeftGroupParent, ignoreObjects);
}

void MainViewGUICallerScript::ShowStablesBottomLeftGroup(const UIGroup& excludes) {
    if (WaitsForWindows("stables bottom left", [this, excludes] { ShowStablesBottomLeftGroup(excludes); })) return;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(stablesViewBottomLeft, MOVE_IN_DELAY, excludes);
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

void MainViewGUICallerScript::ShowUIItem(engine::GameObject& item) {
    if (WaitsForWindows("item " + item.name, [this, ref = engine::Ref<engine::GameObject>(&item)] {
            if (ref) ShowUIItem(*ref.Get());
        }))
        return;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(item, MOVE_IN_DELAY);
}

void MainViewGUICallerScript::ToggleButtonActivity(engine::GameObject& buttonParent, bool active) {
    UIFramework::ToggleButtonActivity(buttonParent, active);
}

}
