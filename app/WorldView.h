#pragma once

#include <engine/math/Vector3.h>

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
    // The object's name; for the parts of a horse model (its mesh, its wings) the horse's.
    std::string name;
    engine::GameObject* object = nullptr;
    // The centre of its drawn box, in screen pixels from the bottom left.
    engine::Vector3 screen;
    // The local player's ridden horse, named with where it stands on the ground.
    bool playersHorse = false;
};

// What the main camera sees: the world line of the screen, and the points that `tapworld
// NAME` taps.
class WorldView {
public:
    // In the order of the renderers' creation; empty without a main camera.
    static std::vector<SeenObject> Seen();
    // "world (CAMERA): NAME at (X, Y), ..." with the player's horse's ground position; empty
    // without a main camera.
    static std::string Line();
    // Where the main camera sees the object of that name; none when it is not in view.
    static std::optional<engine::Vector3> ScreenPointOf(std::string_view name);
};

}
