#pragma once

#include "core/pickups/CollectableType.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/device/PoolObject.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine::anim {
class Animator;
}

namespace RacingScripts {

// A pickup on the race course or the main map. It is taken once, when a collider tagged
// "Player" whose network view this client owns enters its trigger volume: onCollectableHit is
// raised, then its subscribers are dropped (a second touch pays nothing), its effect and sound
// play and it pops out. The object stays; the race scene's pool reuses it, popping it in again.
class Collectable : public engine::device::PoolObject {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* POP_IN_PARAM = "canPopIn";
    static constexpr const char* POP_OUT_PARAM = "canPopOut";
    static constexpr double COLLECT_EFFECT_LIFETIME = 1.5;

    CollectableType collectableType = CollectableType::HORSESHOE;
    // Free for whoever placed the pickup (the treasure hunt keeps its point's index here).
    int spawnPointIndex = 0;
    engine::Event<Collectable&> onCollectableHit;

    // The animator of the first child, with the bools "canPopIn" and "canPopOut".
    engine::Ref<engine::anim::Animator> anim;
    bool canPopIn = true;
    bool canPopOut = false;
    bool canRotate = false;
    bool isLerping = false;
    engine::Vector3 startPosition;  // local position, taken on reuse
    engine::Vector3 lerpPosition;   // position, taken when made
    // Set on the template: the effect made where it is taken, and its sound.
    std::string collectParticlePrefab;
    QuillmoorGames::Stallwend::Clip collectSound;

    CollectableType GetCollectableType() const { return collectableType; }
    bool WasCollected() const { return collected; }

    void OnObjectReuse() override;
    void PopIn();
    void PopOut();
    void UpdateAnimator();
    // Moves the pickup the fraction drawSpeed of the way to the target (the magnet's pull).
    void DrawToTarget(const engine::Transform& target, float drawSpeed);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // A collider tagged "Player" on a horse whose network view this client owns (the story
    // quests' horses meet the rider by it too).
    static bool IsLocalPlayer(const engine::Collider& other);

private:
    bool collected = false;
};

}
