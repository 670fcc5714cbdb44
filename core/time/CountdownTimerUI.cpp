/*
 * Once per update, turns the countdown into four clamped parts and compares them with what the
 * label last received. Only a difference leads to new parameters and a call on the label. Setting
 * a new countdown clears that record, and with none set the label keeps its last text.
 */
#include "core/time/CountdownTimerUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "engine/core/RequiredReferences.h"

#include <algorithm>

namespace QuillmoorGames {

void CountdownTimerUI::SetCountdownTimer(std::optional<CountdownTimer> ct) {
    countdownTimer = std::move(ct);
    // Without this, a new countdown whose parts equal the old ones would not be written again.
    shown.reset();
}

void CountdownTimerUI::Update() {
    auto* label = timerDisplay.Get();
    if (!countdownTimer || !label) return;
    // Past the end (the clock may jump beyond it) the countdown stands at zero.
    const auto left = [](int part) { return std::max(part, 0); };
    const int days = left(countdownTimer->GetRemainingDays()), hours = left(countdownTimer->GetRemainingHours()),
              minutes = left(countdownTimer->GetRemainingMinutes());
    const bool lastMinute = !showSeconds && !lastMinuteTerm.empty() && days == 0 && hours == 0 && minutes == 0;
    const bool withSeconds = showSeconds || lastMinute;
    // Unused seconds are held at 0, so their ticking does not count as a change: 4:59 and 4:01
    // both compare as 4 minutes.
    const std::array<int, 4> parts{days, hours, minutes, withSeconds ? left(countdownTimer->GetRemainingSeconds()) : 0};
    const std::string& term = lastMinute ? lastMinuteTerm : preTextTerm;
    if (shown && shown->parts == parts && shown->withSeconds == withSeconds && shown->label == label &&
        shown->term == term)
        return;
    std::vector<engine::l10n::Parameter> params{
        {"DAYS", std::to_string(parts[0])},
        {"HOURS", std::to_string(parts[1])},
        {"MINUTES", std::to_string(parts[2])},
    };
    if (withSeconds) params.push_back({"SECONDS", std::to_string(parts[3])});
    label->SetTextFromTerm(params, term);
    shown = Shown{parts, withSeconds, label, term};
}

void CountdownTimerUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("timerDisplay", timerDisplay);
}

}
