#pragma once

#include "engine/core/Behaviour.h"

#include <string>

// The layouts a course marker can stand a pickup group in.
enum class CollectableGroupFormation { STRAIGHT = 0, STRAIGHT_HIGH = 1, OBSTACLE = 2 };

// A course marker that stands a pickup group of its formation where it is.
class CollectableSpawnPoint : public engine::Behaviour {
public:
    CollectableGroupFormation collectableGroupFormation = CollectableGroupFormation::STRAIGHT;
    // The group template of each formation.
    std::string collectableGroup_Straight_Prefab;
    std::string collectableGroup_Straight_High_Prefab;
    std::string collectableGroup_Obstacle_Prefab;

    // The formation's group from the object pool at the marker, with no rotation; none for a
    // formation value outside the three.
    engine::GameObject* SpawnCollectableGroup();
};
