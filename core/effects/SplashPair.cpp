#include "core/effects/SplashPair.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/device/ObjectPool.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace QuillmoorGames::Stallwend {

namespace {

// Splashes come and go all the time where horses walk the water, so they come from the
// runtime's pool: one that has gone is taken again and plays from its start, as a new one.
void Splash(engine::Vector3 at, std::string_view effect) {
    engine::device::ObjectPool& pool = engine::device::ObjectPool::Current();
    engine::GameObject* splash = pool.Take(effect, at, engine::Quaternion::identity);
    if (!splash) return;
    if (auto* particles = splash->GetComponent<engine::render::ParticleSystem>()) {
        particles->Stop(false, true);
        particles->Play(false);
    }
    pool.ReturnLater(*splash, SplashPair::SPLASH_LIFETIME);
}

// Takes its own copy of the effect's name: the routine outlives the call.
engine::Routine RearSplash(engine::Vector3 at, std::string effect) {
    co_await engine::WaitForSeconds{SplashPair::REAR_SPLASH_DELAY};
    Splash(at, effect);
}

}

void SplashPair::Make(engine::Component& owner, const engine::Bounds& water, float frontOffset, float rearOffset,
                      std::string_view effect) {
    const engine::Vector3 position = owner.transform().position();
    const engine::Vector3 surface(position.x, water.max().y, position.z);
    const engine::Vector3 forward = owner.transform().forward();
    Splash(surface + forward * frontOffset, effect);
    owner.StartCoroutine(RearSplash(surface - forward * rearOffset, std::string(effect)));
}

}
