#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <string>

namespace QuillmoorGames::Stallwend {

// Water splashes behind a horse that moves through a water volume: a front splash, then a
// rear one 0.1 s later, at most every 0.6 s and only while it moves.
class Splasher : public engine::Behaviour {
public:
    static constexpr float MIN_MOVEMENT_FOR_SPLASH = 0.08f;
    static constexpr float MIN_TIME_FOR_SPLASH = 0.6f;

    bool inWater = false;
    engine::Vector3 previousPosition;
    float movementSinceLastSplash = 0.0f;
    double timeSinceLastSplash = 0.0;  // adds up frame times, so kept in double
    float frontSplashOffset = 1.0f;
    float rearSplashOffset = 0.0f;
    engine::Bounds currentWaterBounds;
    std::string splashToUse = "Splash";

    void EnterWater(const engine::Bounds& bounds);
    void ExitWater() { inWater = false; }

    void Start() override;
    void Update() override;

};

}
