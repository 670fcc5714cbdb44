#pragma once

#include "core/time/CountdownTimer.h"
#include "engine/core/Behaviour.h"

#include <array>
#include <optional>
#include <string>

class DynamicLocalizedUILabel;

namespace QuillmoorGames {

// Shows a countdown through a localised term with the named parameters DAYS, HOURS, MINUTES
// and, when showSeconds, SECONDS; the text is made again only when a shown part changes. A
// countdown without seconds shows its last minute through lastMinuteTerm, with SECONDS, when it
// has one: "0d 0h 0m" would stand still for that whole minute.
class CountdownTimerUI : public engine::Behaviour {
public:
    engine::Ref<DynamicLocalizedUILabel> timerDisplay;
    std::string preTextTerm;
    std::string lastMinuteTerm;
    bool useLongFormat = false;
    bool showSeconds = false;

    // The countdown to show from now on; none stops it.
    void SetCountdownTimer(std::optional<CountdownTimer> ct);

    void Update() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    // What the label shows now: the parts, with what they were shown on and through.
    struct Shown {
        std::array<int, 4> parts;
        bool withSeconds;
        const DynamicLocalizedUILabel* label;
        std::string term;
    };

    std::optional<CountdownTimer> countdownTimer;
    std::optional<Shown> shown;
};

}
