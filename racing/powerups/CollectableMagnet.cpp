/*
 * Sizes the sphere collider from magnetRadius at start and, while active, pulls the pickups it
 * touches.
 */
#include "racing/powerups/CollectableMagnet.h"

#include "core/pickups/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"

namespace RacingScripts {

void CollectableMagnet::Start() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->radius = magnetRadius;
}

// drawSpeed is a rate per second: at 3 and a step of 0.02 s, each call passes 0.06.
void CollectableMagnet::OnTriggerStay(engine::Collider* other) {
    if (!active || !other) return;
    // Inside a physics step deltaTime is the step time.
    if (auto* pickup = other->GetComponent<Collectable>())
        pickup->DrawToTarget(transform(), drawSpeed * static_cast<float>(engine::Time::Current().deltaTime()));
}

}
