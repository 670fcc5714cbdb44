#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace RacingScripts {

class SpawnPoint;

// The start block laid by the course: its spawn points are the lanes, in hierarchy order below
// spawnPointHolder, and it counts the lanes taken.
class StartSuperblock : public engine::Behaviour {
public:
    std::vector<SpawnPoint*> spawnPoints;
    int cSpawnPoints = 0;
    engine::Ref<engine::Transform> spawnPointHolder;
    int cOccupiedLanes = 0;

    int CSpawnPoints() const { return cSpawnPoints; }
    int COccupiedLanes() const { return cOccupiedLanes; }

    // None for a lane outside the spawn points.
    SpawnPoint* GetSpawnPoint(int index) const;
    // The lowest free lane, -1 when none is.
    int GetAvailableSpawnPointIndex() const;
    // A lane outside the spawn points, or one already taken (freed), changes nothing: the
    // count stays the number of lanes taken.
    void SetSpawnPointToUnavailable(int spawnIndex);
    void SetSpawnPointToAvailable(int spawnIndex);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};

}
