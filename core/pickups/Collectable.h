#pragma once

#include "core/pickups/CollectableType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace RacingScripts {

// A pickup on the race course or the main map. It is taken once, when a collider tagged
// "Player" whose network view this client owns enters its trigger volume: onCollectableHit is
// raised, then its subscribers are dropped (a second touch pays nothing). The object stays; the
// race scene's pool reuses it.
class Collectable : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    CollectableType collectableType = CollectableType::HORSESHOE;
    // Free for whoever placed the pickup (the treasure hunt keeps its point's index here).
    int spawnPointIndex = 0;
    engine::Event<Collectable&> onCollectableHit;

    CollectableType GetCollectableType() const { return collectableType; }
    bool WasCollected() const { return collected; }

    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool collected = false;
};

}
