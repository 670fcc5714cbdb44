#include "core/time/CountdownTimerUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"

namespace QuillmoorGames {

void CountdownTimerUI::SetCountdownTimer(std::optional<CountdownTimer> ct) { countdownTimer = std::move(ct); }

void CountdownTimerUI::Update() {
    auto* label = timerDisplay.Get();
    if (!countdownTimer || !label) return;
    std::vector<engine::l10n::Parameter> params{
        {"DAYS", std::to_string(countdownTimer->GetRemainingDays())},
        {"HOURS", std::to_string(countdownTimer->GetRemainingHours())},
        {"MINUTES", std::to_string(countdownTimer->GetRemainingMinutes())},
    };
    if (showSeconds) params.push_back({"SECONDS", std::to_string(countdownTimer->GetRemainingSeconds())});
    label->SetTextFromTerm(params, preTextTerm);
}

}
