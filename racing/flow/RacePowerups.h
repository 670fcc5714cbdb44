#pragma once

#include "quests/timed/RaceEvents.h"

namespace RacingScripts {

// A race horse's power-up holder as the race flow calls it (a component on every race horse).
class RacePowerups {
public:
    virtual ~RacePowerups() = default;
    // The local horse is made: cease and reset everything on race start and race finish.
    virtual void Initialize(QuillmoorGames::Stallwend::RaceEvents& manager) = 0;
    // A bought free-run continue gives a full shield at once.
    virtual void RefuelShield() = 0;
    virtual void ApplyShield() = 0;
};

}
