#pragma once

#include "tests/crawler/Banks.h"
#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/Moves.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crawler {

// Where the move alone leads, once settled: what a second tap that the game ignores leads to.
struct LateBaseline {
    std::uint64_t fingerprint = 0;
    Banks banks;
};

// A control that must answer nothing a few frames after a move (one of a window the move closed,
// the target of a step that does not show yet) and took a tap there, leading elsewhere than the
// move alone: another settled screen, or other banks.
struct LateTap {
    // What answered after what: the same at every gap, so that a walk tells it once.
    std::string what;
    std::vector<int> gaps;  // the frames after the move at which it answered
    // From the state before the move: the move, the first of the gaps, the tap and its settling.
    std::vector<std::string> commands;
    // What the banks hold after the tap against the move alone, worded; empty when the same.
    std::string banks;
    std::string screen;
    std::uint64_t screenKey = 0;

    // The line of what answered, then the gaps and the banks.
    std::string Detail() const;
    nlohmann::json Json() const;
    static LateTap FromJson(const nlohmann::json& j);
};

// The controls of a screen caught a few frames after the move that must answer nothing, each by
// its index and with what its answer would be (LateTap::what); run in the copy that played the
// move, on a reading without the screen's text.
using LateCandidates =
    std::function<std::vector<std::pair<std::size_t, std::string>>(CrawlGame& game, const ScreenReading& screen)>;

// From the state the game is in: in a copy, the move's commands, then at each gap (that many
// frames after the move) each candidate of the screen there tapped in a copy of its own and
// settled. The taps that led elsewhere than the move alone, one for each `what` with the gaps it
// answered at; `taps` counts the second taps made.
std::vector<LateTap> LateTaps(CrawlGame& game, const std::vector<std::string>& move, const std::vector<int>& gaps,
                              const LateBaseline& alone, const MoveTimes& times, const LateCandidates& candidates,
                              int& taps);

}
