#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace QuillmoorGames::Stallwend {

// Three lists of name words from which player names (and the computer racers' names) are
// built: word 1, a blank, word 2, a hyphen, word 3 ("Ash Blue-Thunder").
class FixedPlayerNames : public engine::Behaviour {
public:
    FixedPlayerNames();

    std::vector<std::string> fixedNames1;
    std::vector<std::string> fixedNames2;
    std::vector<std::string> fixedNames3;

    // One word of each list drawn uniformly with the runtime's random source.
    std::string GetRandomName() const;
    // The same with another source.
    std::string GetRandomName(engine::Random& random) const;
    static std::string JoinName(const std::string& first, const std::string& second, const std::string& third);
};

}
