#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace RacingScripts {
class Collectable;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

// The main map's treasure hunt, on a world object whose descendants are the treasure points:
// once the intro story is over a group of pickups lies at points drawn from them; riding the own
// horse into one pays it, and the last find of a group places the next group at once, away from
// the points just used when there are enough others. The group lives in the array store, so the
// hunt goes on where it stopped.
class MainViewCollectableSpawner : public engine::Behaviour {
public:
    static constexpr const char* CURRENT_KEY = "currentlyUsedSpawnPointIndices";
    static constexpr const char* PREVIOUS_KEY = "previouslyUsedSpawnedPointIndices";
    static constexpr const char* STORY_COMPLETE_KEY = "storyboard_isComplete";
    static constexpr const char* PROGRESS_TERM = "ProgressTerm_TreasureFound";
    // A found pickup plays its pop-out for this long, then goes: the map lays new ones, never reusing it.
    static constexpr float FOUND_PICKUP_LIFETIME = 1.0f;

    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int cSpawnPoints = 0;
    std::vector<float> collectableOdds{0.995f, 0.05f, 0.0f};
    int collectablesPerGroup = 3;
    std::vector<int> currentlyUsedSpawnPointIndices;
    int cCurrentlyUsedSpawnPoints = 0;
    std::vector<int> previouslyUsedSpawnedPointIndices;
    std::vector<std::string> collectablePrefabs;
    std::vector<engine::Ref<RacingScripts::Collectable>> activeCollectables;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    // (found so far in the group, the group's size, the progress term)
    engine::Event<int, int, const std::string&> CollectableFound;

    void SpawnCollectableSet();
    void SpawnNewCollectableSet();
    void Reset();
    void SpawnRandomCollectableAtSpawnPoint(int spawnPointIndex);
    // The index of the kind drawn by the odds; -1 (with an error line) when they do not add up.
    int GetRandomCollectableIndex(const std::vector<float>& odds);
    void SpawnCollectableAtSpawnPoint(int collectableIndex, int spawnPointIndex);
    void IncrementCollectedItem(RacingScripts::Collectable& collectable);
    void RemoveCollectableFromGroup(RacingScripts::Collectable& collectable);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void StoreCurrent();
    bool ValidPoint(int index) const { return index >= 0 && index < cSpawnPoints; }
};
