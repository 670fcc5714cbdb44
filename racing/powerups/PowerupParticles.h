#pragma once

namespace engine {
class GameObject;
}

namespace RacingScripts {

// A power-up's effect as its holder switches it: every particle system under the parent (the
// parent's own included), each put back at local position zero. An empty parent is skipped.
struct PowerupParticles {
    static void Start(engine::GameObject* parent);
    static void Stop(engine::GameObject* parent);
};

}
