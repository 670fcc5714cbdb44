#pragma once

#include <string>

namespace RacingScripts {

class RaceMovement;
class RacePowerups;

// The race HUD as the race manager and the race states drive it (found by type when the scene
// starts). Moving in uses the UI framework's delay of 0.25 s unless said.
class RaceHud {
public:
    virtual ~RaceHud() = default;

    // Every group, the start button, food panel, zone banner, countdown, distance and the
    // free-run board off at once.
    virtual void DeactivateAll() = 0;
    virtual void ShowCurrencyPanels() = 0;
    virtual void ShowFoodPanel() = 0;
    virtual void HideFoodPanel() = 0;
    virtual void ShowBars() = 0;
    virtual void ShowButtons() = 0;
    virtual void HideButtons() = 0;
    virtual void ShowChat() = 0;
    virtual void HideChat() = 0;

    // The game-state label ("Waiting for players...", "Starting in: 12", "Spectating", empty).
    virtual void SetGameStateText(const std::string& text) = 0;

    // Ready-up: the start button, its energy cost and the low-energy warning with the energy a
    // start needs.
    virtual void ShowStartButton() = 0;
    virtual void SetStartButtonEnergyCost(int energy) = 0;
    virtual void ToggleLowEnergyGUI(bool on, int requiredEnergyToRace) = 0;

    // Countdown: 3, 2, 1 as numbers, 0 as "Go!".
    virtual void ShowCountdownTime(int time) = 0;

    // Free run: the distance read-out, the zone banner at the start, the continue-for-gems panel.
    virtual void ShowFreeRunDistance(bool active) = 0;
    virtual void UpdateFreeRunDistance(float dis) = 0;
    virtual void ShowZoneReachedLabel(bool canShowParticle) = 0;
    virtual float ShowContinueScreen(int continuesDone) = 0;
    virtual void SetGemLabel(int gemCost) = 0;
    virtual void UpdateContinueTimer(float currentTime, float totalTime) = 0;
    virtual void HideContinueScreen() = 0;

    // Results: the free-run board and the scoreboard's close when the results end.
    virtual void SetFreeRunScoreUI(float totalDis, float highScore, bool newHighScoreAchieved) = 0;
    virtual void ToggleFreeRunScoreUI(bool enable) = 0;
    virtual void CloseScoreboard() = 0;

    // The local horse: the jump touch area presses its RaceMovement::PerformJump; the power-up
    // buttons follow its holder.
    virtual void ConnectHorseControls(RaceMovement& horseController) = 0;
    virtual void SetupPowerupGUI(RacePowerups& powerupHolder) = 0;
};

}
