#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The hint terms the loading screen shows, one drawn uniformly per visit.
class RandomFacts : public engine::Behaviour {
public:
    std::vector<std::string> randomFacts{"RandomFact_WinAccessories", "RandomFact_RaceXP", "RandomFact_FreeRunXP"};
};

}
