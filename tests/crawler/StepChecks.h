#pragma once

#include "tests/crawler/Banks.h"
#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/Moves.h"
#include "tests/crawler/StateChecks.h"
#include "tests/crawler/StepReading.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace crawler {

// The longest a tutorial step waits by itself before it asks for a tap again (the apple grows for
// a minute, the delivered horse comes in one): a step that shows nothing to tap for longer is
// stranded.
inline constexpr double kStepWaitsAtMost = 75;

// A tutorial step runs and nothing it asks for can be tapped (only the skip would lead on), and
// the game run on in a copy for as long as a step waits by itself shows nothing either.
std::vector<Problem> StrandedStep(CrawlGame& game, const ScreenReading& here);

// What a move's copy tells of the banks after the move, and how many frames the move ran, for the
// spending check; read there after the move.
nlohmann::json SpendingAfter(CrawlGame& game, std::int64_t framesBefore);

// A tap during a step, of a control the step does not ask for (nor the skip, nor the developer's
// tools), that changed a bank or the horses, beyond what the same time without the tap changes
// (a delivery that comes, a race's pay): run in a copy of the state before the move. While the
// step shows nothing yet, a tap that ends it is its own.
std::optional<Problem> SpentOutsideStep(CrawlGame& game, const ScreenReading& here, const StepReading& step,
                                        const Banks& before, const Move& move, const nlohmann::json& after);

// The moves of the screen that tap a control the step does not ask for, the skip and the
// developer's tools aside.
bool ForeignTap(const ScreenReading& here, const StepReading& step, const Move& move);

}
