/*
 * Raises CollisionEvent with the entering object when its collider is tagged "Player", and ignores
 * other contacts.
 */
#include "racing/course/HorseCollisionDetector.h"

#include "engine/physics/Collider.h"

namespace RacingScripts {

void HorseCollisionDetector::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player")) CollisionEvent.Raise(other->gameObject());
}

}
