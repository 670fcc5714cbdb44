/*
 * Fills the places of a pickup group with pooled pickups and hands them back when the group is
 * switched off or laid again. Awake turns the child transforms into places and hides the group;
 * Activate makes one draw per place against the current zone's odds. What it takes is kept in
 * activeCollectables, the list from which both a new Activate and Deactivate return pickups to the
 * pool.
 */
#include "racing/collectables/CollectableGroup.h"

#include "racing/collectables/CollectableHandler.h"
#include "racing/course/DifficultyZoneMonitor.h"

#include "core/pickups/Collectable.h"
#include "core/tables/DifficultyCurves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/ObjectPool.h"
#include "engine/math/Mathf.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;

void CollectableGroup::Awake() {
    spawnPoints.clear();
    // The search also finds the group's own transform, which is left out because it is no pickup
    // place.
    for (auto* t : GetComponentsInChildren<engine::Transform>(true))
        if (t != &transform()) spawnPoints.emplace_back(t);
    cSpawnPoints = static_cast<int>(spawnPoints.size());
    gameObject().SetActive(false);
}

int CollectableGroup::GetRandomCollectableIndex(std::span<const float> odds) const {
    const float v = runtime().GetRandom().value();
    float sum = 0;
    // With odds 0.5, 0.3 and 0.2, a draw of 0.6 passes the sum 0.5 and stops at 0.8, giving index
    // 1.
    for (std::size_t i = 0; i < odds.size(); ++i) {
        sum += odds[i];
        if (sum >= v) return static_cast<int>(i);
    }
    return -1;
}

void CollectableGroup::ReturnCollectables() {
    for (const auto& pickup : activeCollectables)
        if (Collectable* c = pickup.Get()) c->ReturnToPool();
    activeCollectables.clear();
}

void CollectableGroup::Activate(const std::vector<std::string>& collectablePrefabs, CollectableHandler* handler) {
    // A block the pool lays again hands its last pickups back first, so none pile up.
    ReturnCollectables();
    gameObject().SetActive(true);
    const DifficultyZoneMonitor* monitor = DifficultyZoneMonitor::Instance();
    const auto& rows = DifficultyCurves::CollectableOddsPerZone;
    // Without a monitor the first row is used, and a zone beyond the table falls back to its last
    // row.
    const int zone = engine::Mathf::Clamp(monitor ? monitor->currentZoneIndex : 0, 0, static_cast<int>(rows.size()) - 1);
    const auto& row = rows[static_cast<std::size_t>(zone)];
    auto& pool = engine::device::ObjectPool::Current();
    // Taken now: a pickup made below may not be one of the places.
    const std::vector<engine::Ref<engine::Transform>> points = spawnPoints;
    for (const auto& point : points) {
        if (!point) continue;
        const int index = GetRandomCollectableIndex(row);
        // A draw above the row's running sum places nothing here.
        if (index < 0 || index >= static_cast<int>(collectablePrefabs.size())) continue;
        engine::GameObject* made = pool.Take(collectablePrefabs[static_cast<std::size_t>(index)], point->position(),
                                             engine::Quaternion::identity, &transform());
        if (!made) continue;
        auto* pickup = made->GetComponent<Collectable>();
        if (!pickup) continue;
        activeCollectables.emplace_back(pickup);
        // The callback holds the handler through a Ref and looks it up at each hit, so a handler
        // that is gone by then is skipped.
        if (handler)
            pickup->onCollectableHit.Subscribe(*handler, [h = engine::Ref<CollectableHandler>(handler)](Collectable& c) {
                if (auto* live = h.Get()) live->IncrementCollectedItem(c);
            });
    }
}

void CollectableGroup::Deactivate() {
    ReturnCollectables();
    gameObject().SetActive(false);
}

}
