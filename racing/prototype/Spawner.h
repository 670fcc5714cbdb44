#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::net {
class NetworkView;
}

namespace RacingScripts {

class SpawnPoint;

// A spawner over the spawn points at or below it: it sends a horse to the first free point,
// by a buffered remote call that every client applies.
class Spawner : public engine::Behaviour {
public:
    static constexpr const char* SET_POINT_CALL = "SetPointToOccupied";
    static constexpr const char* NO_POINTS_WARNING = "NO MORE SPAWN POINTS!!!";

    std::vector<engine::Ref<SpawnPoint>> spawnPoints;
    int totalSpawnPoints = 0;

    void SpawnToAvailablePoint(engine::net::NetworkView& view);
    // Moves the horse of that view to the point and marks the point taken. Only the horse's
    // owner may move it, and only to a point there is; anything else is ignored with a log line.
    void SetPointToOccupied(int index, int viewID);

    void Awake() override;
};

}
