#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace crawler {

// What a player owns and a tap may spend or pay, as the stores hold it: the currencies, the
// food, the horses' energy and the horses in the stables.
struct Banks {
    int horseshoes = 0;
    int gems = 0;
    std::vector<int> food;
    std::vector<int> energy;
    std::vector<int> horses;

    static Banks Of(engine::Runtime& runtime);
    // As a forked copy hands the banks back, and read back.
    nlohmann::json Json() const;
    static Banks FromJson(const nlohmann::json& j);

    // An array not stored yet holds the same as one of zeros.
    bool operator==(const Banks& other) const;
    // What changed from the other to this, worded ("horseshoes 4000 to 3400"); empty when nothing did.
    std::string ChangesFrom(const Banks& before) const;
};

}
