#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crawler {

// The least a walk from a start covers: its states and screens, set from its first honest walk
// with a margin, so that a change which strands the walk early (a start that no longer reaches
// its screens, buttons that stopped answering) fails it.
struct CoverageFloor {
    int states = 0;
    int screens = 0;
};

// A profile the walk starts from, reached from a first launch through the game itself or its
// developer console, as the front end's commands: a finding's path replays after them.
struct StartProfile {
    std::string name;
    std::string description;
    std::vector<std::string> commands;
    CoverageFloor shortWalk;
    CoverageFloor longWalk;
};

// What a walk of that many states and screens falls short of the floor, worded; empty when it
// does not.
std::string BelowFloor(int states, int screens, const CoverageFloor& floor);

// The starts, in the order a walk takes them.
const std::vector<StartProfile>& StartProfiles();
// The start of that name; nullptr when there is none.
const StartProfile* FindStart(std::string_view name);

}
