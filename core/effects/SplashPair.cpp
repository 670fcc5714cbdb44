#include "core/effects/SplashPair.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <string>

namespace QuillmoorGames::Stallwend {

namespace {

void Splash(engine::Vector3 at, std::string_view effect) {
    if (engine::GameObject* splash = engine::Object::Instantiate(effect, at, engine::Quaternion::identity))
        engine::Object::Destroy(splash, SplashPair::SPLASH_LIFETIME);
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
