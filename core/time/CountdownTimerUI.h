#pragma once

#include "core/time/CountdownTimer.h"
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

class DynamicLocalizedUILabel;

namespace QuillmoorGames {

// Shows a countdown every frame through a localised term with the named parameters DAYS,
// HOURS, MINUTES and, when showSeconds, SECONDS.
class CountdownTimerUI : public engine::Behaviour {
public:
    engine::Ref<DynamicLocalizedUILabel> timerDisplay;
    std::string preTextTerm;
    bool useLongFormat = false;
    bool showSeconds = false;

    // The countdown to show from now on; none stops it.
    void SetCountdownTimer(std::optional<CountdownTimer> ct);

    void Update() override;

private:
    std::optional<CountdownTimer> countdownTimer;
};

}
