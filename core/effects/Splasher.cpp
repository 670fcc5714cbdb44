#include "core/effects/Splasher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace QuillmoorGames::Stallwend {

void Splasher::EnterWater(const engine::Bounds& bounds) {
    inWater = true;
    currentWaterBounds = bounds;
}

void Splasher::Start() { previousPosition = transform().position(); }

void Splasher::Update() {
    const engine::Vector3 position = transform().position();
    timeSinceLastSplash += static_cast<float>(engine::Time::Current().deltaTime());
    movementSinceLastSplash += (position - previousPosition).sqrMagnitude();
    previousPosition = position;
    if (inWater && movementSinceLastSplash > MIN_MOVEMENT_FOR_SPLASH && timeSinceLastSplash > MIN_TIME_FOR_SPLASH) {
        MakeSplashes();
        movementSinceLastSplash = 0.0f;
        timeSinceLastSplash = 0.0f;
    }
}

void Splasher::MakeSplashes() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 surface{position.x, currentWaterBounds.center.y + currentWaterBounds.extents.y, position.z};
    const engine::Vector3 forward = transform().forward();
    Splash(surface + forward * frontSplashOffset);
    StartCoroutine(RearSplash(surface - forward * rearSplashOffset));
}

engine::Routine Splasher::RearSplash(engine::Vector3 at) {
    co_await engine::WaitForSeconds{REAR_SPLASH_DELAY};
    Splash(at);
}

void Splasher::Splash(engine::Vector3 at) {
    if (engine::GameObject* splash = Instantiate(splashToUse, at, engine::Quaternion::identity))
        Destroy(splash, SPLASH_LIFETIME);
}

}
