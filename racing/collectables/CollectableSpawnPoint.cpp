/*
 * Takes the pickup group of the marker's formation from the object pool and stands it at the
 * marker's position.
 */
#include "racing/collectables/CollectableSpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/ObjectPool.h"

engine::GameObject* CollectableSpawnPoint::SpawnCollectableGroup() {
    const std::string* prefab = nullptr;
    switch (collectableGroupFormation) {
    case CollectableGroupFormation::STRAIGHT:
        prefab = &collectableGroup_Straight_Prefab;
        break;
    case CollectableGroupFormation::STRAIGHT_HIGH:
        prefab = &collectableGroup_Straight_High_Prefab;
        break;
    case CollectableGroupFormation::OBSTACLE:
        prefab = &collectableGroup_Obstacle_Prefab;
        break;
    }
    // An unknown formation leaves prefab null, and a formation with no template name also ends
    // here, before the pool is asked.
    if (!prefab || prefab->empty()) return nullptr;
    return engine::device::ObjectPool::Current().Take(*prefab, transform().position(), engine::Quaternion::identity);
}
