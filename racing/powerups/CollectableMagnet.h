#pragma once

#include "engine/core/Behaviour.h"

namespace RacingScripts {

// The magnet's attractor under the horse: while active, every pickup inside its sphere
// trigger is drawn toward it at each physics step, and the horse's own contact takes it.
class CollectableMagnet : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE = "CollectableMagnet";

    bool active = false;
    float magnetRadius = 5;
    float drawSpeed = 3;

    void Activate() { active = true; }
    void Deactivate() { active = false; }

    void Start() override;
    void OnTriggerStay(engine::Collider* other) override;
};

}
