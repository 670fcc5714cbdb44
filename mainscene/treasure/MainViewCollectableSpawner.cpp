/*
 * Places groups of pickups at transforms below this object, pays for those taken and keeps the
 * group in the array store. Awake must gather the points before Start restores a saved group or
 * draws a fresh one, because stored groups are indices into that list. A hit on a pickup runs
 * IncrementCollectedItem, which pays, and RemoveCollectableFromGroup, which shrinks the list of
 * current indices, saves it and raises CollectableFound for the banner. Once that list is empty,
 * SpawnNewCollectableSet fills it again.
 */
#include "mainscene/treasure/MainViewCollectableSpawner.h"

#include "core/hub/OversightModel.h"
#include "core/pickups/Collectable.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/treasure/MainViewCollectableUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/prefs/ArrayStore.h"

#include <algorithm>
#include <functional>

using QuillmoorGames::Stallwend::FoodBank;
using QuillmoorGames::Stallwend::FoodType;
using RacingScripts::Collectable;

void MainViewCollectableSpawner::Awake() {
    transform().SetPosition(engine::Vector3::zero);
    spawnPoints.clear();
    // The lambda calls itself, so it needs a named std::function. Parents are added before their
    // children, and a transform that merely groups others counts as a point too. Stored indices
    // rely on this order: rearranging the hierarchy makes a saved index mean another place.
    std::function<void(engine::Transform&)> gather = [&](engine::Transform& parent) {
        for (int i = 0; i < parent.childCount(); ++i) {
            engine::Transform* child = parent.GetChild(i);
            spawnPoints.emplace_back(child);
            gather(*child);
        }
    };
    gather(transform());
    cSpawnPoints = static_cast<int>(spawnPoints.size());
    // A group can't be larger than the number of points: with a size of 3 and two points it
    // becomes 2. SpawnCollectableSet compares the stored group with this capped size.
    collectablesPerGroup = std::min(collectablesPerGroup, cSpawnPoints);
    if (!oversightModel) oversightModel = FindObjectOfType<QuillmoorGames::Stallwend::OversightModel>();
}

void MainViewCollectableSpawner::Start() {
    if (runtime().GetArrayPrefs().GetBool(STORY_COMPLETE_KEY, false)) SpawnCollectableSet();
    if (auto* banner = GetComponent<MainViewCollectableUI>())
        CollectableFound.Subscribe(*banner, [banner](int found, int total, const std::string& term) {
            banner->ShowUpdatedTreasuresFound(found, total, term);
        });
}

void MainViewCollectableSpawner::SpawnCollectableSet() {
    const auto& arrays = runtime().GetArrayPrefs();
    // Indices that no longer fit the scene's points are dropped here. The previous indices below
    // need no such check, since they are only counted and compared with candidates, and one out of
    // range matches none.
    for (const int index : arrays.GetIntArray(CURRENT_KEY))
        if (ValidPoint(index)) currentlyUsedSpawnPointIndices.push_back(index);
    for (const int index : arrays.GetIntArray(PREVIOUS_KEY)) previouslyUsedSpawnedPointIndices.push_back(index);
    cCurrentlyUsedSpawnPoints = static_cast<int>(currentlyUsedSpawnPointIndices.size());
    // A first run, or a group size changed since the group was placed.
    if (static_cast<int>(previouslyUsedSpawnedPointIndices.size()) != collectablesPerGroup) Reset();
    // Nothing left to restore, either after Reset or because no stored index was valid, means a
    // fresh draw. Otherwise only the points still open are filled, with the kind of each pickup
    // drawn anew, as kinds aren't stored.
    if (currentlyUsedSpawnPointIndices.empty()) {
        SpawnNewCollectableSet();
        return;
    }
    for (const int point : currentlyUsedSpawnPointIndices) SpawnRandomCollectableAtSpawnPoint(point);
}

// Expects the current list to be empty, because the drawn points are appended to it and every
// entry is then given a pickup.
void MainViewCollectableSpawner::SpawnNewCollectableSet() {
    std::vector<int>& previous = previouslyUsedSpawnedPointIndices;
    const int n = collectablesPerGroup;
    // The last points are avoided only if enough others remain. With 10 points, a group of 3 and 3
    // previous points, 7 are left and the old ones are skipped; with 5 points only 2 are left, so
    // all 5 are candidates.
    const bool avoidPrevious = !previous.empty() && cSpawnPoints - static_cast<int>(previous.size()) >= n;
    std::vector<int> candidates;
    for (int i = 0; i < cSpawnPoints; ++i)
        if (!avoidPrevious || std::find(previous.begin(), previous.end(), i) == previous.end()) candidates.push_back(i);
    auto& random = runtime().GetRandom();
    for (int k = 0; k < n && !candidates.empty(); ++k) {
        const int at = random.Range(0, static_cast<int>(candidates.size()));
        const int point = candidates[static_cast<std::size_t>(at)];
        currentlyUsedSpawnPointIndices.push_back(point);
        // The new points overwrite the old ones in place, which keeps this list as long as the
        // group, as the size check on the next start expects. The candidates were collected
        // beforehand, so the overwriting can't affect this draw.
        if (k < static_cast<int>(previous.size()))
            previous[static_cast<std::size_t>(k)] = point;
        else
            previous.push_back(point);
        // Removing the drawn candidate keeps a point from being used twice in one group.
        candidates.erase(candidates.begin() + at);
    }
    cCurrentlyUsedSpawnPoints = static_cast<int>(currentlyUsedSpawnPointIndices.size());
    for (const int point : currentlyUsedSpawnPointIndices) SpawnRandomCollectableAtSpawnPoint(point);
    runtime().GetArrayPrefs().SetIntArray(PREVIOUS_KEY, previous);
    StoreCurrent();
}

void MainViewCollectableSpawner::Reset() {
    currentlyUsedSpawnPointIndices.clear();
    previouslyUsedSpawnedPointIndices.clear();
    cCurrentlyUsedSpawnPoints = 0;
}

void MainViewCollectableSpawner::SpawnRandomCollectableAtSpawnPoint(int spawnPointIndex) {
    const int kind = GetRandomCollectableIndex(collectableOdds);
    if (kind >= 0) SpawnCollectableAtSpawnPoint(kind, spawnPointIndex);
}

// Adds up the odds until the sum reaches the random value. With odds of 0.7 and 0.3, a value of
// 0.65 gives index 0, and 0.8 passes the first sum and gives index 1.
int MainViewCollectableSpawner::GetRandomCollectableIndex(const std::vector<float>& odds) {
    const float v = runtime().GetRandom().value();
    float sum = 0;
    for (std::size_t i = 0; i < odds.size(); ++i) {
        sum += odds[i];
        if (v <= sum) return static_cast<int>(i);
    }
    engine::Log::Error("YOUR ODDS DONT EQUATE TO 100%");
    return -1;
}

void MainViewCollectableSpawner::SpawnCollectableAtSpawnPoint(int collectableIndex, int spawnPointIndex) {
    engine::Transform* point = ValidPoint(spawnPointIndex) ? spawnPoints[static_cast<std::size_t>(spawnPointIndex)].Get()
                                                           : nullptr;
    const bool known = collectableIndex >= 0 && collectableIndex < static_cast<int>(collectablePrefabs.size()) &&
                       runtime().GetTemplates().Has(collectablePrefabs[static_cast<std::size_t>(collectableIndex)]);
    if (!point || !known) {
        engine::Log::Error("MainViewCollectableSpawner: no pickup of kind " + std::to_string(collectableIndex) +
                           " for point " + std::to_string(spawnPointIndex) + "; nothing is placed");
        return;
    }
    // The pickup becomes a child of this object, but not a spawn point, since the points were
    // gathered earlier in Awake.
    engine::GameObject* made = Instantiate(collectablePrefabs[static_cast<std::size_t>(collectableIndex)],
                                           point->position(), point->localRotation(), &transform());
    auto* pickup = made ? made->GetComponentInChildren<Collectable>(true) : nullptr;
    if (!pickup) {
        engine::Log::Error("MainViewCollectableSpawner: the pickup template \"" +
                           collectablePrefabs[static_cast<std::size_t>(collectableIndex)] + "\" has no Collectable");
        if (made) Destroy(made);
        return;
    }
    pickup->onCollectableHit.Subscribe(*this, [this](Collectable& taken) { IncrementCollectedItem(taken); });
    pickup->onCollectableHit.Subscribe(*this, [this](Collectable& taken) { RemoveCollectableFromGroup(taken); });
    // RemoveCollectableFromGroup finds the entry to erase by this index, so it has to be set
    // before the pickup can be hit.
    pickup->spawnPointIndex = spawnPointIndex;
    activeCollectables.emplace_back(pickup);
}

void MainViewCollectableSpawner::IncrementCollectedItem(Collectable& collectable) {
    auto* hub = oversightModel.Get();
    if (!hub) return;
    const engine::Vector3 at = collectable.transform().position();
    // Horseshoes and gems go through the hub with the pickup's position, one unit in the first or
    // second amount. An accessory pays one apple into the food bank instead, and other types pay
    // nothing.
    switch (collectable.GetCollectableType()) {
    case CollectableType::HORSESHOE: hub->AddResourcesToBankFromWorld(1, 0, 0, 0, 0, at); break;
    case CollectableType::GEM: hub->AddResourcesToBankFromWorld(0, 1, 0, 0, 0, at); break;
    case CollectableType::ACCESSORY:
        if (auto* food = hub->Model<FoodBank>()) food->AddFood(FoodType::APPLE, 1);
        break;
    default: break;
    }
}

void MainViewCollectableSpawner::RemoveCollectableFromGroup(Collectable& collectable) {
    auto& current = currentlyUsedSpawnPointIndices;
    if (const auto at = std::find(current.begin(), current.end(), collectable.spawnPointIndex); at != current.end())
        current.erase(at);
    std::erase_if(activeCollectables,
                  [&](const engine::Ref<Collectable>& c) { return !c || c.Get() == &collectable; });
    Destroy(collectable.gameObject(), FOUND_PICKUP_LIFETIME);
    const int n = collectablesPerGroup;
    // Counted before the next group is placed, so that the last find of a group shows in full.
    const int found = n - static_cast<int>(current.size());
    if (current.empty()) SpawnNewCollectableSet();
    // Needed for finds that leave the group unfinished; after a refill it writes the same new list
    // once more.
    StoreCurrent();
    CollectableFound.Raise(found, n, PROGRESS_TERM);
}

void MainViewCollectableSpawner::StoreCurrent() {
    runtime().GetArrayPrefs().SetIntArray(CURRENT_KEY, currentlyUsedSpawnPointIndices);
    cCurrentlyUsedSpawnPoints = static_cast<int>(currentlyUsedSpawnPointIndices.size());
}

void MainViewCollectableSpawner::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("collectablePrefabs", collectablePrefabs).Need("oversightModel", oversightModel);
}
