#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/flow/KeepOpenSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class LabelSwitcher;
class OversightModel;
class PlayerRoomActivityMonitor;
class TabUI;
class UIFramework;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class LevelProgressPanel;
class MainViewGUICallerScript;

// The main scene's in-game menu, a tabbed panel over the current view that the shell opens and
// closes: the three race modes behind their unlock rules, shortcuts to the quest log, the
// stables, the farms, the prize draw and the next-level unlocks, the sound, music and
// keep-offline switches, the room's line, the rating page and the social links. While it shows
// it holds the game open (the idle handler hears MenuShown and MenuHidden).
class MenuUI : public engine::Behaviour, public KeepOpenSource {
public:
    static constexpr float HIDE_MENU_DELAY = 0.5f;
    static constexpr const char* RACING_TUTORIAL_DIRTY_KEY = "RacingTutorialIsDirty";
    static constexpr const char* PLAYER_BANNED_KEY = "PlayerIsBanned";
    static constexpr const char* PLAYER_OVER_13_KEY = "PlayerOver13";
    static constexpr const char* RACE_LOCKED_TERM = "Infolabel_CompleteOfflineRace";
    static constexpr const char* FREE_RUN_LOCKED_TERM = "InfoLabel_RequiresQuestLevel2";
    static constexpr const char* UNDER_13_TERM = "InfoLabel_NotAvailableForUnder13";
    // The switch to play online, with no server set up to play online with.
    static constexpr const char* NO_SERVER_TERM = "InfoLabel_NoServer";

    // Set on the scene object.
    engine::Ref<TabUI> menuTabs;
    engine::Ref<engine::GameObject> socialMediaLinksPanel;
    engine::Ref<LabelSwitcher> onlineOfflineLabel, soundOnOffLabel, musicOnOffLabel;
    std::vector<engine::Ref<engine::ui::UILabel>> energyCostLabels;
    engine::Ref<engine::ui::UILabel> roomNameLabel;
    engine::Ref<engine::GameObject> rateButton;
    engine::Ref<PlayerRoomActivityMonitor> playerRoomActivityMonitor;

    // Found when the object is created.
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<MainViewGUICallerScript> mainViewUI;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<LevelProgressPanel> playerLevelProgress;

    bool canGoOnlineRacing = true;
    bool canGoFreerun = true;
    bool canOfflineRace = true;

    engine::Event<> MenuShown, MenuHidden;
    engine::Event<>& KeepOpenStarted() override { return MenuShown; }
    engine::Event<>& KeepOpenEnded() override { return MenuHidden; }

    bool showing() const { return showing_; }

    void Show();
    void Hide();
    void LiveRace();
    void OfflineRace();
    void FreeRun();
    void Quests();
    void Stables();
    void Farming();
    void Accessories();
    void NextLevelUnlocks();
    void RateUs();
    void FreePrize();
    void HideSocialMediaLinks();
    void CloseSocialMediaLinks();
    void ChangeRoom();
    void SwitchOfflinePref();
    void SoundSwitch();
    void MusicSwitch();
    void UpdateSoundLabel();
    void UpdateMusicLabel();
    void UpdateOfflineLabel();
    void SetEnergyCostLabels(int value);
    void SetRoomInfo();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    // Closes the menu through the shell, then runs the shortcut once the view is back.
    engine::Routine Shortcut(std::function<void(MenuUI&)> action);
    void StartShortcut(std::function<void(MenuUI&)> action);
    void ShowInfo(const char* term) const;
    void PlayForward() const;

    bool showing_ = false;
    engine::Subscription levelChanged, offlineUnlock, roomCount;
};

}
