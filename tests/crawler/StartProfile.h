#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crawler {

// A profile the walk starts from, reached from a first launch through the game itself or its
// developer console, as the front end's commands: a finding's path replays after them.
struct StartProfile {
    std::string name;
    std::string description;
    std::vector<std::string> commands;
};

// The starts, in the order a walk takes them.
const std::vector<StartProfile>& StartProfiles();
// The start of that name; nullptr when there is none.
const StartProfile* FindStart(std::string_view name);

}
