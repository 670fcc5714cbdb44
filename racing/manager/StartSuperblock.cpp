/*
 * Keeps the lanes of the start block: Awake collects the spawn points and frees them all, and the
 * two setters then flip a lane's flag and the count of taken lanes together. Both go through
 * GetSpawnPoint, whose range check turns a bad index into null, so Awake has to run before a lane
 * can be found or taken.
 */
#include "racing/manager/StartSuperblock.h"

#include "racing/manager/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"

namespace RacingScripts {

void StartSuperblock::Awake() {
    // Without an assigned holder the search starts at the block's own transform.
    engine::Transform* holder = spawnPointHolder ? spawnPointHolder.Get() : &transform();
    spawnPoints = holder->gameObject().GetComponentsInChildren<SpawnPoint>();
    for (SpawnPoint* point : spawnPoints) point->available = true;
    cSpawnPoints = static_cast<int>(spawnPoints.size());
}

SpawnPoint* StartSuperblock::GetSpawnPoint(int index) const {
    if (index < 0 || index >= cSpawnPoints) return nullptr;
    return spawnPoints[static_cast<std::size_t>(index)];
}

int StartSuperblock::GetAvailableSpawnPointIndex() const {
    for (int i = 0; i < cSpawnPoints; ++i)
        if (spawnPoints[static_cast<std::size_t>(i)]->available) return i;
    return -1;
}

void StartSuperblock::SetSpawnPointToUnavailable(int spawnIndex) {
    SpawnPoint* point = GetSpawnPoint(spawnIndex);
    if (!point) {
        engine::Log::Warning("race: lane " + std::to_string(spawnIndex) + " is no lane of the start block");
        return;
    }
    // Taking lane 2 twice counts it once: the second call leaves here, before the increment.
    if (!point->available) return;
    point->available = false;
    ++cOccupiedLanes;
}

void StartSuperblock::SetSpawnPointToAvailable(int spawnIndex) {
    SpawnPoint* point = GetSpawnPoint(spawnIndex);
    if (!point || point->available) return;
    point->available = true;
    --cOccupiedLanes;
}

void StartSuperblock::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("spawnPointHolder", spawnPointHolder);
}

}
