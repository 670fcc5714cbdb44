#pragma once

#include "engine/core/Event.h"

namespace RacingScripts {

// The race's start and finish as the race manager raises them: RaceStarted on every client when
// a race or free run goes live, RaceFinished on the client whose own race or run has ended.
// The race manager is one; the power-ups and the computer-driven racers subscribe.
struct RaceEvents {
    engine::Event<> RaceStarted;
    engine::Event<> RaceFinished;
};

}
