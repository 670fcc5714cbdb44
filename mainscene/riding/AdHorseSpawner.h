#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend::MainScene {

// Puts the map's computer-driven horses out when the scene starts: one for each child route,
// made as the horse spawner makes computer-driven horses, with a random look near the
// player's level, standing at the route's first waypoint and patrolling the route's
// waypoints (its children) with an AdHorseController. The horses are its children, named
// "PatrolHorse_1", "PatrolHorse_2", ... in route order.
class AdHorseSpawner : public engine::Behaviour {
public:
    static constexpr const char* HORSE_NAME_PREFIX = "PatrolHorse_";

    void Start() override;
};

}
