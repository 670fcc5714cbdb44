/*
 * Switches a group of particle systems on and off together, with one shared walk that serves both
 * directions.
 */
#include "racing/powerups/PowerupParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace RacingScripts {

namespace {
template <class F>
void ForEachSystem(engine::GameObject* parent, F&& f) {
    if (!parent) return;
    for (auto* system : parent->GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        system->transform().SetLocalPosition(engine::Vector3::zero);
        f(*system);
    }
}
}

void PowerupParticles::Start(engine::GameObject* parent) {
    ForEachSystem(parent, [](engine::render::ParticleSystem& system) {
        // Stop leaves emission switched off, so it must be switched on again here, or a restarted
        // system would emit nothing.
        system.SetEmissionEnabled(true);
        system.Play(false);
    });
}

void PowerupParticles::Stop(engine::GameObject* parent) {
    ForEachSystem(parent, [](engine::render::ParticleSystem& system) {
        system.SetEmissionEnabled(false);
        system.Stop(false);
    });
}

}
