/*
 * Adds up time and movement each frame and makes a pair of splashes once both pass their minimum
 * in water. Both sums also grow on dry land, so entering water can splash at once.
 */
#include "core/effects/Splasher.h"

#include "core/effects/SplashPair.h"

#include "engine/core/Time.h"

namespace QuillmoorGames::Stallwend {

void Splasher::EnterWater(const engine::Bounds& bounds) {
    inWater = true;
    currentWaterBounds = bounds;
}

// Keeps the first Update from counting the distance from a default position as movement.
void Splasher::Start() { previousPosition = transform().position(); }

void Splasher::Update() {
    const engine::Vector3 position = transform().position();
    timeSinceLastSplash += engine::Time::Current().deltaTime();
    // Squared step lengths are summed, not distance: two steps of 0.5 add 0.5, one step of 1 adds
    // 1.
    movementSinceLastSplash += (position - previousPosition).sqrMagnitude();
    previousPosition = position;
    if (inWater && movementSinceLastSplash > MIN_MOVEMENT_FOR_SPLASH &&
        timeSinceLastSplash > MIN_TIME_FOR_SPLASH + engine::Time::DueTolerance(MIN_TIME_FOR_SPLASH)) {
        SplashPair::Make(*this, currentWaterBounds, frontSplashOffset, rearSplashOffset, splashToUse);
        movementSinceLastSplash = 0.0f;
        timeSinceLastSplash = 0.0;
    }
}

}
