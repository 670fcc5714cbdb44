#pragma once

#include <engine/math/Vector2.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace stallwend::app {

// One thing the main camera shows, as the front end names it.
struct SeenObject {
    // The object's name; for the parts of a horse model (its mesh, its wings) the horse's, and
    // for another player's horse its player's ("Bea's horse", "Bea's horse (2)" for a second one).
    std::string name;
    engine::GameObject* object = nullptr;
    // Where it shows, in screen pixels from the bottom left: the centre of its drawn box when that
    // is in view, else the middle of the part of the box in view; none when no part is.
    std::optional<engine::Vector2> screen;
    // The local player's ridden horse, named with where it stands on the ground.
    bool playersHorse = false;
};

// What the main camera sees: the world line of the screen, and the points that `tapworld
// NAME` taps.
class WorldView {
public:
    // In the order of the renderers' creation; empty without a main camera.
    static std::vector<SeenObject> Seen();
    // "world (CAMERA): NAME at (X, Y), ..." with the player's horse's ground position ("NAME off
    // screen" for one whose box shows nowhere); empty without a main camera.
    static std::string Line();
    // The object of that name, as the world line writes it, with where the main camera shows it;
    // none when it is not in view.
    static std::optional<SeenObject> InView(std::string_view name);
};

}
