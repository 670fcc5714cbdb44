#pragma once

#include "tests/crawler/ScreenReading.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace crawler {

// What a move ends of the screen it was made on, read from that screen and the one the move
// settled to: the scene, when another one is active after it; the windows that stand no more;
// the panels of the view (a view, a bar) that show no control any more; and of the controls that
// answered before the move, those of what it ends that answer nothing once it has settled. From
// the move on they must answer nothing: a player whose finger is still moving taps them a few
// frames after a close.
struct Closing {
    std::string scene;
    std::vector<std::string> windows;
    std::vector<std::string> panels;
    // The buttons and input fields (but those live everywhere), by index into the screen before.
    std::vector<std::size_t> controls;

    static Closing Of(const ScreenReading& before, const ScreenReading& after);
    // "the window Offer", "the view StablesUI and the window SellDialog", "the scene MainScene".
    std::string What() const;
    // What of it holds the control at that index of the screen before: "the window Offer", "the
    // view StablesUI", "the scene MainScene".
    std::string Holding(const ScreenReading& before, std::size_t control) const;

    nlohmann::json Json() const;
    static Closing FromJson(const nlohmann::json& j);
};

}
