/*
 * Keeps the rows and the timer line of the results board in step with two counts and a flag.
 * placementIndex is the next free row, runners is how many rows carry a number, and the methods
 * keep both within 0 to numSlots. Finishers fill rows from the top, while SetRunners redraws the
 * untaken ones. The timer line may show the waiting text until UpdateTimeText or HideTimeText sets
 * timing; only Clear hands it back.
 */
#include "racing/results/ScoreboardGUI.h"

#include "racing/results/PlacementText.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

using RacingScripts::PlacementText;

void ScoreboardGUI::Awake() {
    if (engine::Transform* child = transform().Find(TIMER_NAME)) timer = child->GetComponent<DynamicLocalizedUILabel>();
    if (auto* grid = resultsGrid.Get()) {
        playerPlacementSlots.clear();
        for (auto* label : grid->GetComponentsInChildren<engine::ui::UILabel>(true)) {
            // Finishers' names come from other players: shown as written, never as markup.
            label->SetSupportEncoding(false);
            playerPlacementSlots.emplace_back(label);
        }
    }
    numSlots = static_cast<int>(playerPlacementSlots.size());
    // Set before Clear, which draws the rows from these counts; at this point all of them are
    // numbered.
    runners = numSlots;
    Clear();
}

void ScoreboardGUI::SetValues(int collectedHorseshoes, int bonusHorseshoes, int bonusHorseXP, int placement) {
    if (auto* l = collectedHorseshoesLabel.Get()) l->SetText(std::to_string(collectedHorseshoes));
    if (auto* l = bonusHorseShoesLabel.Get()) l->SetText(std::to_string(bonusHorseshoes));
    if (auto* l = bonusHorseXPLabel.Get()) l->SetText(std::to_string(bonusHorseXP));
    if (auto* l = placementLabel.Get()) l->SetTextFromTerm(PlacementText::PlacementTerm(placement));
}

void ScoreboardGUI::AddPlayerToScoreboard(const std::string& playerName) {
    // With the board full, a further finisher is dropped, so the index below stays inside the
    // slots.
    if (placementIndex >= numSlots) return;
    if (auto* row = playerPlacementSlots[static_cast<std::size_t>(placementIndex)].Get())
        row->SetText(std::to_string(placementIndex + 1) + ". " + playerName);
    ++placementIndex;
    // A finisher the count missed (one who joined late) still gets the row it finished in.
    runners = std::max(runners, placementIndex);
    ShowWaitingLine();
}

void ScoreboardGUI::SetRunners(int count) {
    // The lower bound keeps finishers already shown: with 8 rows and 3 finishers, a count of 2
    // becomes 3 and 12 becomes 8. clamp needs its bounds in order, which holds because
    // placementIndex never passes numSlots.
    runners = std::clamp(count, placementIndex, numSlots);
    ShowOpenRows();
    ShowWaitingLine();
}

void ScoreboardGUI::ShowOpenRows() {
    for (int i = placementIndex; i < numSlots; ++i)
        if (auto* row = playerPlacementSlots[static_cast<std::size_t>(i)].Get())
            row->SetText(i < runners ? std::to_string(i + 1) + ". " : "");
}

void ScoreboardGUI::ShowWaitingLine() {
    auto* label = timer.Get();
    if (timing || !label) return;
    if (placementIndex < runners)
        label->SetTextFromTerm(WAITING_TERM);
    else
        ClearTimerLine();
}

void ScoreboardGUI::ClearTimerLine() {
    auto* label = timer.Get();
    if (!label) return;
    // The term goes too: the label would show it again when the board next comes in.
    if (auto* term = label->Localize()) term->SetTerm("");
    label->SetText("");
}

void ScoreboardGUI::UpdateTimeText(float time) {
    engine::Log::Info("Time = " + engine::NumberText::Default(time));
    timing = true;
    auto* label = timer.Get();
    if (!label) return;
    if (time < 0) {
        label->SetText("0");
        return;
    }
    // Rounded up, so 4.2 seconds left shows 5, and the count reaches 0 only when the time is used
    // up.
    label->SetTextFromTerm(RESUME_PARAM, std::to_string(static_cast<long long>(std::ceil(time))), RESUME_TERM);
}

void ScoreboardGUI::HideTimeText() {
    timing = true;
    ClearTimerLine();
}

void ScoreboardGUI::Clear() {
    // runners keeps its value here; the flag goes down before ShowWaitingLine, which returns early
    // while it is set.
    placementIndex = 0;
    timing = false;
    ShowOpenRows();
    ShowWaitingLine();
}

void ScoreboardGUI::Close() {
    // With runners cut to the finishers, ShowOpenRows blanks each row nobody took.
    runners = placementIndex;
    ShowOpenRows();
    HideTimeText();
}

std::string ScoreboardGUI::AddSuffixToPlacement(int placement) const { return PlacementText::AddSuffixToPlacement(placement); }

void ScoreboardGUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("resultsGrid", resultsGrid).Need("collectedHorseshoesLabel", collectedHorseshoesLabel)
        .Need("bonusHorseShoesLabel", bonusHorseShoesLabel).Need("bonusHorseXPLabel", bonusHorseXPLabel)
        .Need("placementLabel", placementLabel);
}
