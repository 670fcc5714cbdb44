#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::nav {
class NavMeshAgent;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseMovement;

// A computer-driven horse that idles for 1 to 3 s, then walks to a waypoint other than the
// last one, and idles again when it arrives (its movement's ReturnedToIdle).
class AdHorseController : public engine::Behaviour {
public:
    enum class HorseState { IDLE = 0, PATROLLING = 1 };

    int targetWaypointIndex = 0;
    float minIdleTime = 1.0f;
    float maxIdleTime = 3.0f;
    float idleTime = 0.0f;
    // Adds up frame times: kept in double, so a wait of whole seconds ends on its frame.
    double currentIdlingTime = 0.0;
    engine::Ref<HorseMovement> horseMovement;
    engine::Ref<engine::nav::NavMeshAgent> navAgent;
    std::vector<engine::Ref<engine::Transform>> waypoints;

    HorseState CurrentHorseState() const { return currentHorseState; }
    void SetWaypoints(std::vector<engine::Ref<engine::Transform>> points) { waypoints = std::move(points); }
    void GoToState(HorseState state);
    void GoToIdle();
    // Draws a new wait without changing the state.
    void PrepareIdleTimer();
    // min when fewer than two values lie in [min, max); else a draw there other than
    // previouslyUsedValue.
    int GetRandomUnusedValue(int previouslyUsedValue, int min, int max);

    void Awake() override;
    void Update() override;

private:
    void StartPatrolling();

    HorseState currentHorseState = HorseState::IDLE;
};

}
