#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace RacingScripts {

class HorseCollisionDetector;

// An obstacle that starts rolling towards the horses once the first horse enters the trigger
// placed ahead of it: its mesh parts spin and it moves along its own -z.
class RollerObstacle : public engine::Behaviour {
public:
    float rollSpeed = 5.0f;
    std::vector<engine::Ref<engine::Transform>> obstacleMeshTransform;
    engine::Vector3 rotAxis = engine::Vector3::right;
    bool canRoll = false;
    engine::Ref<HorseCollisionDetector> startRollCollider;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void Update() override;
};

}
