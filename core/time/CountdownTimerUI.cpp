#include "core/time/CountdownTimerUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "engine/core/RequiredReferences.h"

#include <algorithm>

namespace QuillmoorGames {

void CountdownTimerUI::SetCountdownTimer(std::optional<CountdownTimer> ct) {
    countdownTimer = std::move(ct);
    shown.reset();
}

void CountdownTimerUI::Update() {
    auto* label = timerDisplay.Get();
    if (!countdownTimer || !label) return;
    // Past the end (the clock may jump beyond it) the countdown stands at zero.
    const auto left = [](int part) { return std::max(part, 0); };
    const std::array<int, 4> parts{left(countdownTimer->GetRemainingDays()), left(countdownTimer->GetRemainingHours()),
                                   left(countdownTimer->GetRemainingMinutes()),
                                   showSeconds ? left(countdownTimer->GetRemainingSeconds()) : 0};
    if (shown && shown->parts == parts && shown->withSeconds == showSeconds && shown->label == label &&
        shown->term == preTextTerm)
        return;
    std::vector<engine::l10n::Parameter> params{
        {"DAYS", std::to_string(parts[0])},
        {"HOURS", std::to_string(parts[1])},
        {"MINUTES", std::to_string(parts[2])},
    };
    if (showSeconds) params.push_back({"SECONDS", std::to_string(parts[3])});
    label->SetTextFromTerm(params, preTextTerm);
    shown = Shown{parts, showSeconds, label, preTextTerm};
}

void CountdownTimerUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("timerDisplay", timerDisplay);
}

}
