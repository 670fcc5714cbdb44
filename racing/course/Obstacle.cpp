/*
 * Shows, measures and shatters a single obstacle by switching its game object on and off. It hides
 * itself in Awake until its block activates it; once the block has risen, CalculateDimensions
 * stores the collider's size. A hit ends in DestroyObstacle, which only hides the object, so a
 * later Activate can show it again.
 */
#include "racing/course/Obstacle.h"

#include "core/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"

namespace RacingScripts {

void Obstacle::Awake() { Deactivate(); }

void Obstacle::Activate() { gameObject().SetActive(true); }

void Obstacle::Deactivate() { gameObject().SetActive(false); }

void Obstacle::CalculateDimensions(ObstacleSuperblock&) {
    const auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return;
    const engine::Bounds bounds = box->bounds();
    // At y 0, with a collider centre 0.5 up and a height of 1, the top comes to 0 + 0.5 + 0.5 = 1.
    height = transform().position().y + box->center.value().y + bounds.size().y * 0.5f;
    breadth = bounds.size().z;
    colliderOffset = bounds.center.z - transform().position().z;
}

void Obstacle::DestroyObstacle() {
    // An obstacle that is already down is passed over, so a second hit gives no second effect or
    // sound.
    if (!gameObject().activeSelf()) return;
    const engine::Vector3 at = transform().position();
    if (!crashEffectPrefab.empty())
        if (engine::GameObject* effect = Instantiate(crashEffectPrefab, at, engine::Quaternion::identity))
            Destroy(effect, CRASH_EFFECT_LIFETIME);
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance())
        sound->PlayClipAtPoint(sound->racingCrashSound, at);
    Deactivate();
}

void Obstacle::DestroyRemoteObstacle(engine::GameObject&) { DestroyObstacle(); }

void Obstacle::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    auto* view = other->GetComponent<engine::net::NetworkView>();
    // A horse without a network view, or one this client owns, is left alone here.
    if (!view || view->isMine()) return;
    DestroyRemoteObstacle(other->gameObject());
}

void Obstacle::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("crashEffectPrefab", crashEffectPrefab);
}

}
