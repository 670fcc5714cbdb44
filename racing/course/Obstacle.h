#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
}

namespace RacingScripts {

class ObstacleSuperblock;

// One obstacle of a lane. The jump judge reads its size, measured where its block finally
// stands; it shatters when a horse hits it (the judge decides for this client's own horses,
// contact for other players' horses).
class Obstacle : public engine::Behaviour {
public:
    static constexpr double CRASH_EFFECT_LIFETIME = 2.0;

    // World y of the top of its box collider, the collider's depth along z, and the collider
    // centre's z less the obstacle's z.
    float height = 0.0f;
    float breadth = 0.0f;
    float colliderOffset = 0.0f;
    std::string crashEffectPrefab;

    void Activate();
    void Deactivate();
    void CalculateDimensions(ObstacleSuperblock& block);
    void DestroyObstacle();
    void DestroyRemoteObstacle(engine::GameObject& horse);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}
