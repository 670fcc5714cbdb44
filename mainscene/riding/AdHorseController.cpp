#include "mainscene/riding/AdHorseController.h"

#include "mainscene/world/HorseMovement.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace QuillmoorGames::Stallwend::MainScene {

void AdHorseController::Awake() {
    horseMovement = GetComponent<HorseMovement>();
    // The movement returns to idle when it starts, which starts the first wait.
    if (auto* movement = horseMovement.Get()) Listen(movement->ReturnedToIdle, [this] { GoToIdle(); });
    navAgent = GetComponent<engine::nav::NavMeshAgent>();
}

void AdHorseController::Update() {
    if (currentHorseState != HorseState::IDLE) return;
    currentIdlingTime += engine::Time::Current().deltaTime();
    if (currentIdlingTime >= idleTime - engine::Time::DueTolerance(idleTime)) GoToState(HorseState::PATROLLING);
}

void AdHorseController::GoToState(HorseState state) {
    currentHorseState = state;
    if (state == HorseState::PATROLLING)
        StartPatrolling();
    else
        PrepareIdleTimer();
}

void AdHorseController::GoToIdle() { GoToState(HorseState::IDLE); }

void AdHorseController::PrepareIdleTimer() {
    currentIdlingTime = 0;
    idleTime = runtime().GetRandom().Range(minIdleTime, maxIdleTime);
}

void AdHorseController::StartPatrolling() {
    auto* movement = horseMovement.Get();
    if (waypoints.size() < 2 || !movement) {
        GoToState(HorseState::IDLE);
        return;
    }
    targetWaypointIndex = GetRandomUnusedValue(targetWaypointIndex, 0, static_cast<int>(waypoints.size()));
    const engine::Transform* point = waypoints[static_cast<std::size_t>(targetWaypointIndex)].Get();
    if (!point) {
        GoToState(HorseState::IDLE);
        return;
    }
    movement->MoveToPosition(point->position());
    movement->SetTopSpeed(MovementSpeed::Walk);
}

int AdHorseController::GetRandomUnusedValue(int previouslyUsedValue, int min, int max) {
    if (max - min < 2) return min;
    engine::Random& random = runtime().GetRandom();
    int value;
    do value = random.Range(min, max);
    while (value == previouslyUsedValue);
    return value;
}

}
