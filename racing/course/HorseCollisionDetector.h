#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace RacingScripts {

// A trigger volume that tells when a horse (a collider tagged "Player") enters it.
class HorseCollisionDetector : public engine::Behaviour {
public:
    engine::Event<engine::GameObject&> CollisionEvent;

    void OnTriggerEnter(engine::Collider* other) override;
};

}
