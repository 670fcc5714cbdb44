/*
 * Shows the race's state through plain labels and one start button. The race calls in through the
 * HUD and scoreboard interfaces, and each call turns into a text change or a switch of the button.
 * Widgets that are not set are skipped, so any of them may be left out.
 */
#include "scenes/racing/RaceHudStandIn.h"

#include "racing/horse/RaceMovement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

namespace {
// An unset label makes this do nothing, so callers need no check of their own.
void Set(const engine::Ref<engine::ui::UILabel>& label, const std::string& text) {
    if (engine::ui::UILabel* l = label.Get()) l->SetText(text);
}
}

void RaceHudStandIn::DeactivateAll() {
    // Game state, energy cost and results keep their text here; the results are cleared by
    // CloseScoreboard.
    if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
    Set(lowEnergy, "");
    Set(countdown, "");
}

void RaceHudStandIn::HideButtons() {
    if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
}

void RaceHudStandIn::SetGameStateText(const std::string& text) { Set(gameState, text); }

void RaceHudStandIn::ShowStartButton() {
    if (engine::GameObject* button = startButton.Get()) button->SetActive(true);
}

void RaceHudStandIn::SetStartButtonEnergyCost(int energy) { Set(energyCost, std::to_string(energy)); }

void RaceHudStandIn::ToggleLowEnergyGUI(bool on, int requiredEnergyToRace) {
    Set(lowEnergy, on ? "Need " + std::to_string(requiredEnergyToRace) + " energy to start" : "");
}

// A time of 3 shows "3", and 0 shows "Go!".
void RaceHudStandIn::ShowCountdownTime(int time) { Set(countdown, time == 0 ? "Go!" : std::to_string(time)); }

void RaceHudStandIn::CloseScoreboard() {
    // Numbering restarts with the cleared text, so the next finisher is "1." again.
    rows = 0;
    Set(results, "");
}

void RaceHudStandIn::ConnectHorseControls(RacingScripts::RaceMovement&) {}

void RaceHudStandIn::AddPlayerToScoreboard(const std::string& playerName) {
    engine::ui::UILabel* label = results.Get();
    if (!label) return;
    // The row is counted only once a label is known to exist. Two finishers A and B give "1. A, 2.
    // B".
    const std::string row = std::to_string(++rows) + ". " + playerName;
    label->SetText(label->text().empty() ? row : label->text() + ", " + row);
}

}
