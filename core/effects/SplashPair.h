#pragma once

#include "engine/math/Bounds.h"

#include <string_view>

namespace engine {
class Component;
}

namespace QuillmoorGames::Stallwend {

// The splashes a body makes as it moves through water: one ahead of it on the surface at
// once, one behind it a moment later (the owner's routine waits), each gone after a second.
struct SplashPair {
    static constexpr double REAR_SPLASH_DELAY = 0.1;
    static constexpr double SPLASH_LIFETIME = 1.0;

    static void Make(engine::Component& owner, const engine::Bounds& water, float frontOffset, float rearOffset,
                     std::string_view effect);
};

}
