#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

namespace RacingScripts {

// A water volume of the course: a horse carrying a splash effect that enters it splashes at
// the water's surface (the collider's centre height) until it leaves.
class WaterSplashTrigger : public engine::Behaviour {
public:
    static constexpr float BOX_HEIGHT = 100;

    engine::Bounds bounds;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}
