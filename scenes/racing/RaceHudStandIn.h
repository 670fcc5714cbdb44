/*
 * Declares a minimal HUD that also serves as the scoreboard, so one component answers both
 * interfaces the race talks to. Calls with a visible result here change a label or the start
 * button; the others have empty bodies, which lets a race run through its states without the full
 * HUD.
 */
#pragma once

#include "racing/flow/RaceHud.h"
#include "racing/flow/RaceScoreboard.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UILabel;
}

namespace stallwend::scenes {

// Until the race HUD lands: the start button, the game-state, countdown and results labels,
// shown plainly; everything else the race asks of the HUD is left undone.
class RaceHudStandIn : public engine::Behaviour, public RacingScripts::RaceHud, public RacingScripts::RaceScoreboard {
public:
    // The scene that creates this component fills in these references. Each is checked before use,
    // so an unset one just shows nothing.
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::ui::UILabel> energyCost;
    engine::Ref<engine::ui::UILabel> gameState;
    engine::Ref<engine::ui::UILabel> countdown;
    // Holds the energy warning; an empty text stands for hidden, as the label object itself is not
    // switched off.
    engine::Ref<engine::ui::UILabel> lowEnergy;
    engine::Ref<engine::ui::UILabel> results;

    void DeactivateAll() override;
    void ShowCurrencyPanels() override {}
    void ShowFoodPanel() override {}
    void HideFoodPanel() override {}
    void ShowBars() override {}
    void ShowButtons() override {}
    void HideButtons() override;
    void ShowChat() override {}
    void HideChat() override {}
    void SetGameStateText(const std::string& text) override;
    void ShowStartButton() override;
    void SetStartButtonEnergyCost(int energy) override;
    void ToggleLowEnergyGUI(bool on, int requiredEnergyToRace) override;
    void ShowCountdownTime(int time) override;
    void ShowFreeRunDistance(bool) override {}
    void UpdateFreeRunDistance(float) override {}
    void ShowZoneReachedLabel(bool) override {}
    // The one call here that must return a value: it gives a fixed 2.0 whatever the argument, and
    // shows nothing.
    float ShowContinueScreen(int) override { return 2.0f; }
    void SetGemLabel(int) override {}
    void UpdateContinueTimer(float, float) override {}
    void HideContinueScreen() override {}
    void SetFreeRunScoreUI(float, float, bool) override {}
    void ToggleFreeRunScoreUI(bool) override {}
    void CloseScoreboard() override;
    void ConnectHorseControls(RacingScripts::RaceMovement& horseController) override;
    void SetupPowerupGUI(RacingScripts::RacePowerups&) override {}
    // Players are listed in the order of the calls, so the caller decides the placing.
    void AddPlayerToScoreboard(const std::string& playerName) override;
    void UpdateTimeText(float) override {}

private:
    // The number given to the latest row in the results; it goes back to 0 together with the text
    // in CloseScoreboard.
    int rows = 0;
};

}
