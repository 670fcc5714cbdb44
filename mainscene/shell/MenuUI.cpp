/*
 * Runs the in-game menu: it gates the race modes, forwards taps to the hub, the shell or the scene
 * router, and keeps its labels current. Awake finds the partners and reads the stored tutorial
 * flag, then Start subscribes to level and room-count changes and fills the energy and room
 * labels. Show refreshes the switch labels and the room line before the panel moves in, since
 * their sources can change while it is hidden. The shortcuts share one coroutine that hides the
 * panel, waits, closes the menu through the shell and then acts. Partners are checked for null at
 * use, so a missing one skips its own step.
 */
#include "mainscene/shell/MenuUI.h"

#include "core/banks/XPandLevelBank.h"
#include "core/flow/PlayerRoomActivityMonitor.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/labels/LabelSwitcher.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/text/RoomNameUtility.h"
#include "mainscene/shell/LevelProgressPanel.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/RateLink.h"
#include "ui/Window.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/Room.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Levels outside the table take its nearest end. With 10 entries, last is 9, so level 12 reads
// entry 9 and level -1 reads entry 0.
int EnergyToRaceAt(int level) {
    const int last = static_cast<int>(DifficultyCurves::RequiredEnergyToRace.size()) - 1;
    return DifficultyCurves::RequiredEnergyToRace[std::clamp(level, 0, last)];
}

}

void MenuUI::Awake() {
    uiFramework = FindObjectOfType<UIFramework>();
    mainViewUI = FindObjectOfType<MainViewGUICallerScript>();
    oversightModel = FindObjectOfType<OversightModel>();
    // A panel already set on the scene object wins; the search only fills an empty reference.
    if (!playerLevelProgress) playerLevelProgress = FindObjectOfType<LevelProgressPanel>();
    // The online race and the free run wait until the race tutorial has been entered once.
    canGoOnlineRacing = canGoFreerun = runtime().GetProtectedPrefs().GetBool(RACING_TUTORIAL_DIRTY_KEY, false);
}

void MenuUI::Start() {
    if (auto* hub = oversightModel.Get()) {
        XPandLevelBank& levels = hub->XpAndLevelBank();
        // The event's ID is the new level, so the labels follow each level change through the same
        // lookup as the starting value below.
        levelChanged = levels.PlayerLevelChanged.Subscribe(
            [this](XPandLevelBank&, const IntIdEventArgs& level) { SetEnergyCostLabels(EnergyToRaceAt(level.ID)); });
        const int level = levels.PlayerLevel();
        // The race against computer horses opens with the first level-up after a start at level 1.
        if (level <= 1) {
            // One-shot: the first level change opens the race and drops this subscription. The
            // handler does not look at the level it was given.
            offlineUnlock = levels.PlayerLevelChanged.Subscribe([this](XPandLevelBank&, const IntIdEventArgs&) {
                canOfflineRace = true;
                offlineUnlock.Reset();
            });
            // The flag starts out true, so a player who begins at level 2 or higher never passes
            // here and keeps the race open.
            canOfflineRace = false;
        }
        SetEnergyCostLabels(EnergyToRaceAt(level));
    }
    // Filled once by hand, because the subscription below reports only later changes. Without a
    // monitor the line is refreshed only when the menu is shown.
    SetRoomInfo();
    if (auto* monitor = playerRoomActivityMonitor.Get())
        roomCount = monitor->RoomCountChanged.Subscribe([this] { SetRoomInfo(); });
}

void MenuUI::Show() {
    UpdateSoundLabel();
    UpdateMusicLabel();
    UpdateOfflineLabel();
    SetRoomInfo();
    if (auto* rate = rateButton.Get()) {
        // Read at every Show, so a ban stored while the scene runs hides the button the next time
        // the menu opens.
        if (runtime().GetProtectedPrefs().GetBool(PLAYER_BANNED_KEY, false))
            rate->SetActive(false);
        else if (!rate->activeSelf())
            rate->SetActive(true);
    }
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    if (auto* tabs = menuTabs.Get()) tabs->Show(true);
    // Set before the event is raised, so a handler that asks showing() already gets true. Hide
    // keeps the same order with false.
    showing_ = true;
    MenuShown.Raise();
}

// Moves the panel out but leaves the menu's window open in the shell. Shortcut and
// CloseSocialMediaLinks call the shell's HideMenuUI for that.
void MenuUI::Hide() {
    if (auto* tabs = menuTabs.Get()) tabs->HideNoDelay();
    if (auto* framework = uiFramework.Get()) framework->MoveOutNoDelay(gameObject());
    showing_ = false;
    MenuHidden.Raise();
}

void MenuUI::LiveRace() {
    // A locked mode ends here with a message: no race is requested and no forward sound plays. The
    // other two modes follow the same pattern with their own flags.
    if (!canGoOnlineRacing) return ShowInfo(RACE_LOCKED_TERM);
    if (auto* hub = oversightModel.Get()) hub->RaceOnline();
    PlayForward();
}

void MenuUI::OfflineRace() {
    if (!canOfflineRace) return ShowInfo(RACE_LOCKED_TERM);
    if (auto* hub = oversightModel.Get()) hub->RaceOffline();
    PlayForward();
}

void MenuUI::FreeRun() {
    if (!canGoFreerun) return ShowInfo(FREE_RUN_LOCKED_TERM);
    if (auto* hub = oversightModel.Get()) hub->FreeRun();
    PlayForward();
}

void MenuUI::Quests() {
    StartShortcut([](MenuUI& menu) {
        if (auto* shell = menu.mainViewUI.Get()) shell->ShowQuestsUI();
    });
}

void MenuUI::Stables() {
    StartShortcut([](MenuUI& menu) {
        if (auto* shell = menu.mainViewUI.Get()) shell->ShowStablesView();
    });
}

void MenuUI::Farming() {
    StartShortcut([](MenuUI& menu) {
        if (auto* shell = menu.mainViewUI.Get()) shell->SwitchToMainViewShowFarm();
    });
}

void MenuUI::Accessories() {
    StartShortcut([](MenuUI& menu) {
        if (auto* shell = menu.mainViewUI.Get()) shell->ShowPrizeUI();
    });
}

void MenuUI::NextLevelUnlocks() {
    StartShortcut([](MenuUI& menu) {
        if (auto* progress = menu.playerLevelProgress.Get())
            progress->Show();
        else
            engine::Log::Info("MenuUI: no next-level unlocks in this scene");
    });
}

// The action is moved into the coroutine, which takes it by value, so it outlives this call and
// the wait. A reference parameter would dangle after the first suspension.
void MenuUI::StartShortcut(std::function<void(MenuUI&)> action) { StartCoroutine(Shortcut(std::move(action))); }

// The menu leaves at once; its window closes only when the shortcut acts, so that nothing comes
// in between the tap and the place it leads to.
engine::Routine MenuUI::Shortcut(std::function<void(MenuUI&)> action) {
    Hide();
    co_await engine::WaitForSeconds{HIDE_MENU_DELAY};
    if (auto* shell = mainViewUI.Get()) shell->HideMenuUI();
    action(*this);
}

void MenuUI::RateUs() {
    if (auto* link = FindObjectOfType<RateLink>())
        link->OpenRateLink();
    else
        engine::Log::Info("MenuUI: no rating page in this game");
}

// The links open from the menu, whose window stays beneath them until their close closes both.
void MenuUI::FreePrize() {
    // A missing age entry reads as false, so the links stay closed until the flag has been stored
    // as true.
    if (!runtime().GetArrayPrefs().GetBool(PLAYER_OVER_13_KEY, false)) return ShowInfo(UNDER_13_TERM);
    engine::GameObject* links = socialMediaLinksPanel.Get();
    Window* window = links ? Window::On(*links) : nullptr;
    // The menu hides only after the links have opened. If Open refuses, the menu stays as it was.
    if (!window || !window->Open(&gameObject())) return;
    PlayForward();
    Hide();
}

void MenuUI::HideSocialMediaLinks() {
    PlayForward();
    if (engine::GameObject* links = socialMediaLinksPanel.Get())
        if (Window* window = Window::On(*links)) window->Close();
}

// Closes the links first, then the menu's window beneath them.
void MenuUI::CloseSocialMediaLinks() {
    HideSocialMediaLinks();
    if (auto* shell = mainViewUI.Get()) shell->HideMenuUI();
}

void MenuUI::ChangeRoom() {
    if (auto* router = TransDDOL::Instance()) router->ChooseMainRoom();
}

void MenuUI::SwitchOfflinePref() {
    auto* router = TransDDOL::Instance();
    if (!router) return;
    // Without a server set up the game can only play offline: the switch says why and stays.
    if (!engine::net::Client::Current().HasConnector()) return ShowInfo(NO_SERVER_TERM);
    // The preference flips first because the label and the choice of scene load both read the new
    // value. From online play, PlayOfflinePref becomes true and the offline load runs.
    router->SwitchOfflinePreference();
    UpdateOfflineLabel();
    if (router->PlayOfflinePref())
        router->LoadMainSceneOffline();
    else
        router->LoadMainScene();
}

void MenuUI::SoundSwitch() {
    if (auto* sound = SoundManager::Instance()) sound->SwitchSfxMuted();
    UpdateSoundLabel();
}

void MenuUI::MusicSwitch() {
    if (auto* sound = SoundManager::Instance()) sound->SwitchMusicMuted();
    UpdateMusicLabel();
}

void MenuUI::UpdateSoundLabel() {
    const auto* sound = SoundManager::Instance();
    // True selects the "on" text. A missing sound manager counts as not muted, so the label then
    // reads on.
    if (auto* label = soundOnOffLabel.Get()) label->SwitchLabel(!(sound && sound->SfxMuted()));
}

void MenuUI::UpdateMusicLabel() {
    const auto* sound = SoundManager::Instance();
    if (auto* label = musicOnOffLabel.Get()) label->SwitchLabel(!(sound && sound->MusicMuted()));
}

// The switch says how the player plays now, as the room line does: offline also when the
// service could not be reached and the game went on in its offline mode.
void MenuUI::UpdateOfflineLabel() {
    const auto* router = TransDDOL::Instance();
    const bool offline = (router && router->PlayOfflinePref()) || engine::net::Client::Current().OfflineMode();
    if (auto* label = onlineOfflineLabel.Get()) label->SwitchLabel(!offline);
}

void MenuUI::SetEnergyCostLabels(int value) {
    for (const auto& label : energyCostLabels)
        if (auto* l = label.Get()) l->SetText(std::to_string(value));
}

// The room's name is the players' own text: the label shows it as written, markup off.
void MenuUI::SetRoomInfo() {
    const auto& client = engine::net::Client::Current();
    const auto room = client.CurrentRoom();
    auto* label = roomNameLabel.Get();
    // Outside a room the label keeps its last text instead of being cleared.
    if (!client.InRoom() || !room || !label) return;
    std::string text = "Current Room name: " + RoomNameUtility::GetDisplayRoomName(room->Name()) + "\n";
    if (client.OfflineMode()) {
        text += "You are currently offline";
    } else {
        // With 3 of 8 players this adds "Players: 3/8" and, on the next line, the online note.
        // Offline, the count is left out.
        text += "Players: " + std::to_string(room->PlayerCount()) + "/" + std::to_string(room->MaxPlayers()) + "\n" +
                "You are currently online";
    }
    label->SetSupportEncoding(false);
    label->SetText(text);
}

void MenuUI::ShowInfo(const char* term) const {
    // The hub shows the message, so without one a locked tap passes silently.
    if (auto* hub = oversightModel.Get()) hub->ShowInfo(term);
}

void MenuUI::PlayForward() const {
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
}

void MenuUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // The room monitor is not listed because Start copes without it. The references that Awake
    // looks up are not listed either.
    refs.Need("menuTabs", menuTabs).NeedItems("socialMediaLinksPanel", socialMediaLinksPanel)
        .Need("onlineOfflineLabel", onlineOfflineLabel).Need("soundOnOffLabel", soundOnOffLabel)
        .Need("musicOnOffLabel", musicOnOffLabel).Need("energyCostLabels", energyCostLabels)
        .Need("roomNameLabel", roomNameLabel).NeedItems("rateButton", rateButton);
}

}
