/*
 * Keeps an obstacle still until its trigger's CollisionEvent sets canRoll, then spins the mesh
 * parts and slides the whole object every frame; nothing here clears canRoll, so it keeps rolling.
 */
#include "racing/course/RollerObstacle.h"

#include "racing/course/HorseCollisionDetector.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace RacingScripts {

void RollerObstacle::Start() {
    if (HorseCollisionDetector* trigger = startRollCollider.Get())
        Listen(trigger->CollisionEvent, [this](engine::GameObject&) { canRoll = true; });
}

void RollerObstacle::Update() {
    if (!canRoll) return;
    const auto dt = static_cast<float>(engine::Time::Current().deltaTime());
    // At the default rollSpeed of 5, a part turns 250 a second while the object travels 5 units.
    for (const auto& part : obstacleMeshTransform)
        if (engine::Transform* mesh = part.Get()) mesh->Rotate(rotAxis, rollSpeed * 50.0f * dt);
    transform().Translate(-engine::Vector3::forward * rollSpeed * dt, engine::Space::Self);
}

void RollerObstacle::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("obstacleMeshTransform", obstacleMeshTransform).Need("startRollCollider", startRollCollider);
}

}
