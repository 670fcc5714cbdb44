#pragma once

#include "tests/crawler/CrawlGame.h"
#include "tests/crawler/Moves.h"
#include "tests/crawler/StateChecks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crawler {

// A problem the walk along the tutorial met, with the commands that reach it from the start and
// what the screen showed.
struct StepFinding {
    Problem problem;
    std::vector<std::string> path;
    std::string screen;
    std::uint64_t screenKey = 0;
};

struct StepWalkOutcome {
    int states = 0;          // the states on the tutorial's way at which its controls were tried
    int tried = 0;           // the controls tried there
    std::vector<std::string> steps;  // the steps met, in order
    bool completed = false;  // the tutorial ran to its end along its way
    int actions = 0;         // the steps' own moves after which the answering controls were tapped
    int lateTaps = 0;        // those taps
    std::vector<StepFinding> found;
};

// The walk along the tutorial's own way, from a start where one of its steps runs. At each state
// on the way, every control then answering is tried in a copy (the skip and the developer's tools
// too), and what each leads to is checked as the walk checks a state (its screen, the log, a
// stranded step) and for spending outside the step; then the step's own move leads on: its drag,
// the control its arrow points at, the touch it waits for (on the world object an arrow hovers
// over, else the middle of the screen), or, while it asks for nothing, a wait. After each step's
// own move but a wait, `gaps` frames on (each gap in a copy), every control that answers while no
// step shows that it asks for it is tapped in a copy of its own: between two steps only the skip
// and the developer's tools answer, a step's target only once the step shows it, and a finished
// step's not at all, so a tap taken there that leads elsewhere than the move alone is a finding.
// It ends when the tutorial is over and the player is back on the map, or after `leads` moves.
StepWalkOutcome WalkTheSteps(CrawlGame& game, const MoveTimes& times, int jobs, int leads, const std::vector<int>& gaps);

}
