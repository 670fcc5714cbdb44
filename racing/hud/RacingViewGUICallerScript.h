#pragma once

#include "racing/flow/RaceHud.h"

#include "core/common/IntIdEventArgs.h"
#include "mainscene/shell/ChatPanel.h"
#include "ui/UIGroup.h"
#include "ui/WindowView.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class DynamicLocalizedUILabel;
class FreeRunScoreUI;
class IndicatorFlasher;
class ScoreboardGUI;
namespace engine::ui {
class UIButton;
class UILabel;
}
namespace QuillmoorGames::Stallwend {
class BarController;
class BarDisplay;
class ButtonChecks;
class CurrencyDisplay;
class FollowTextGenerator;
class OversightModel;
class UIFramework;
class WindowStack;
}
namespace QuillmoorGames::Stallwend::MainScene {
class HorseLevelUpPanel;
class QuestAchievedNotice;
}

namespace RacingScripts {

class RaceStateMachine;
class ZoneParticleSpawner;
class powerupGUINew;

// The race scene's HUD: it starts with every group hidden and moves them in and out as the
// race states ask; it shows the countdown, the low-energy warning, the free-run distance and
// zone banners and the continue panel, connects the jump area and the power-up buttons to the
// local horse, and runs the results: placement banner, results board, quest claim and the
// free-run board. It is the view under the race scene's windows: they hold its touches while they
// stand (the race's jump area and power-ups go on while the horse runs the race), and the windows
// that open by themselves wait while a race is under way, until its results board has stood.
class RacingViewGUICallerScript : public engine::Behaviour,
                                  public RaceHud,
                                  public QuillmoorGames::Stallwend::WindowView {
public:
    static constexpr float MOVE_IN_DELAY = 0.25f;
    static constexpr double COUNTDOWN_HIDE_DELAY = 0.75;
    static constexpr double GO_HIDE_DELAY = 1.0;
    static constexpr double ZONE_START_BANNER_TIME = 2.0;
    static constexpr double ZONE_REACHED_BANNER_TIME = 4.0;
    static constexpr float CONTINUE_MOVE_IN_DELAY = 2.0f;
    static constexpr double PLACEMENT_BANNER_TIME = 2.0;
    static constexpr double SHOW_REWARDS_DELAY = 2.0;
    static constexpr double SCOREBOARD_AFTER_QUEST_DELAY = 2.0;
    static constexpr double LEVEL_CHECK_DELAY = 0.5;
    // A results board stands this long before a window that opens by itself comes over it.
    static constexpr double RESULTS_SEEN_TIME = 2.0;
    static constexpr const char* QUEST_NOTICE_WINDOW = "quest complete";
    static constexpr const char* GO_TEXT = "Go!";
    static constexpr const char* NEED_ENERGY_TERM = "NeedXEnergyToStart";
    static constexpr const char* NEED_ENERGY_PARAM = "REQUIREDENERGY";
    static constexpr const char* BUY_IN_HOME_TERM = "You must go back home to make purchases.";
    static constexpr const char* START_BUTTON_CHILD = "Button_StartRace";
    static constexpr const char* ENERGY_COST_LABEL = "EnergyCost";

    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;
    engine::Ref<QuillmoorGames::Stallwend::FollowTextGenerator> followTextGenerator;

    QuillmoorGames::Stallwend::UIGroup uiGroup_Scoreboard, uiGroup_Bars, uiGroup_buttons, uiGroup_chat,
        uiGroup_CurrencyPanels, uiGroup_ContinuePanel, uiGroup_OutOfEnergy;
    engine::Ref<engine::GameObject> startButton, foodPanel, foodDragPanel, freeRunDistanceContainer, gameStateWidget,
        countdownWidget, freeRunZoneLabel;

    // Found when the object is created or the scene starts.
    engine::Ref<engine::ui::UILabel> gameStateLabel, freeRunDistanceText, countdownLabel, multiplierLabel, distanceLabel;
    engine::Ref<engine::GameObject> distanceBanner;
    engine::Ref<ZoneParticleSpawner> zoneParticleSpawner;

    // Set in the scene.
    engine::Ref<DynamicLocalizedUILabel> outOfEnergyText;
    engine::Ref<engine::ui::UILabel> gemContinueCost;
    engine::Ref<QuillmoorGames::Stallwend::BarDisplay> continueBar;
    engine::Ref<QuillmoorGames::Stallwend::ButtonChecks> continueButton, adContinueButton;
    engine::Ref<IndicatorFlasher> energyBarIndicatorFlash, needEnergyIndicatorFlash;
    engine::Ref<engine::ui::UIButton> horseInputTrigger;
    engine::Ref<powerupGUINew> powerupGUI;

    // The results.
    int numHorseshoes = 0, numGems = 0, numHorseXP = 0;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<ScoreboardGUI> scoreBoardGUI;
    engine::Ref<engine::GameObject> placementTextGUITransform;
    engine::Ref<DynamicLocalizedUILabel> placementTextGUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel> horseLevelUpPanel;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice> questNotifier;
    std::string questAchievedPrefab;
    engine::Ref<engine::Transform> questParticleSpawnPos;
    engine::Ref<QuillmoorGames::Stallwend::BarController> xpBar;
    engine::Ref<QuillmoorGames::Stallwend::CurrencyDisplay> currencyDisplay;
    engine::Ref<QuillmoorGames::Stallwend::BarDisplay> xpBarDisplay;
    engine::Ref<FreeRunScoreUI> freeRunScoreUI;
    engine::Ref<QuillmoorGames::Stallwend::MainScene::ChatPanel> chat;
    engine::Event<> QuestClaimed;

    RacingViewGUICallerScript();

    // The race states' requests.
    void DeactivateAll() override;
    void ShowCurrencyPanels() override;
    void HideCurrencyPanels();
    void ShowFoodPanel() override;
    void HideFoodPanel() override;
    void ShowBars() override;
    void HideBars();
    void ShowButtons() override;
    void HideButtons() override;
    void ShowChat() override;
    void HideChat() override;
    void ShowStartButton() override;
    void HideStartButton();
    void SetStartButtonEnergyCost(int energy) override;
    void ToggleLowEnergyGUI(bool on, int requiredEnergyToRace) override;
    void ShowOutOfEnergyText(int requiredEnergyToRace);
    void HideOutOfEnergyText();
    void ShowCountdownTime(int time) override;
    void HideCountdownTime();
    void ShowFreeRunDistance(bool active) override;
    void UpdateFreeRunDistance(float dis) override;
    void ShowZoneReachedLabel(bool canShowParticle) override;
    void ShowUpdatedZoneReachedLabel();
    void HideZoneReachedLabel();
    float ShowContinueScreen(int continuesDone) override;
    void SetGemLabel(int gemCost) override;
    void UpdateContinueTimer(float currentTime, float totalTime) override;
    void HideContinueScreen() override;
    void SetGameStateText(const std::string& text) override;
    void DeactivatePostRaceGUI();
    void ConnectHorseControls(RaceMovement& horseController) override;
    void SetupPowerupGUI(RacePowerups& powerupHolder) override;
    void GoToMainScene();
    void ShowBuyInHomeMessage();

    // The results.
    void ShowPostRaceGUI(QuillmoorGames::Stallwend::OversightModel* hub, int collectedHorseshoes, int horseshoes,
                         int gems, int horseXP, int placement);
    void HideRewards();
    void ShowRewards();
    void CheckIfLeveledUp();
    void UnsubscribeLevelCheck();
    void MoveInScoreboard();
    void CloseScoreboard() override;
    void MoveInPlacementLabel();
    void MoveOutPlacementLabel();
    void SetPlacementLabelValue(int placement);
    std::string AddSuffixToPlacement(int placement) const;
    void SetFreeRunScoreUI(float totalDis, float highScore, bool newHighScoreAchieved) override;
    void ToggleFreeRunScoreUI(bool enable) override;
    void CreateQuestNotifier();
    void OnQuestAchieved(const QuillmoorGames::Stallwend::IntIdEventArgs& args);
    void ClaimQuest();
    void CloseQuestNotification();
    // The notice's window is open.
    bool questNotifierShowing() const;
    // The results board shows or is about to.
    bool scoreboardShowing() const;
    // The chat window over the HUD, through the window manager.
    void ShowChatUI();
    void HideChatUI();

    void WindowsOpened(QuillmoorGames::Stallwend::ViewTake) override {}
    void WindowsClosed() override {}
    bool FreeForAWindow() const override;
    bool LiveUnderWindows(const engine::GameObject& control) const override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    int CurrentZone() const;
    void ShowZoneTexts(int zone);
    bool ShowQuestNotice();
    // The notice's window closes and the notice moves out (its claim, its later).
    void CloseNotice();
    engine::GameObject* NoticeWindow() const;
    // Results due and not yet seen long enough: none due, once seen, or past the last board.
    void ResultsDue();
    void ResultsShown();

    double resultsSeenAt = 0;
    // The local horse the jump area drives: the race's play goes on under windows while it runs.
    engine::Ref<RaceMovement> localHorse;
    engine::Ref<QuillmoorGames::Stallwend::WindowStack> windows;
    // The race under way holds the windows that open by themselves.
    engine::Ref<RaceStateMachine> raceStates;
    engine::Subscription levelCheck;
    engine::Subscription levelCheckRelease;
};

}
