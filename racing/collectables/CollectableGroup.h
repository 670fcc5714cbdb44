#pragma once

#include "racing/flow/PickupGroup.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <span>
#include <string>
#include <vector>

namespace RacingScripts {

class Collectable;
class CollectableHandler;

// A small group of pickup places inside an obstacle block's lane. It starts switched off;
// switched on, each place draws its pickup from the current zone's odds row.
class CollectableGroup : public engine::Behaviour, public PickupGroup {
public:
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int cSpawnPoints = 0;
    std::vector<engine::Ref<Collectable>> activeCollectables;

    void Activate(const std::vector<std::string>& collectablePrefabs, CollectableHandler* handler);
    void Deactivate() override;
    // The first index at which the running sum of the odds reaches a uniform draw in [0, 1];
    // -1 when the sum stays below it (the rows add up to 1 only up to float rounding).
    int GetRandomCollectableIndex(std::span<const float> odds) const;

    void Awake() override;

private:
    void ReturnCollectables();
};

}
