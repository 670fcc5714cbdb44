/*
 * Runs an obstacle block from its laying to its hiding. When the block is laid, OnObjectReuse
 * starts the rise, and at its end onLerpComplete tells the subscribers, among them the block's
 * obstacles, which then measure themselves. Obstacles and pickup groups are found through the
 * block's children, with hidden ones included because both start switched off.
 */
#include "racing/course/ObstacleSuperblock.h"

#include "racing/course/Obstacle.h"
#include "racing/flow/PickupGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <string>

namespace RacingScripts {

void ObstacleSuperblock::Awake() {
    obstacles = GetComponentsInChildren<Obstacle>(true);
    // Measured once the block has risen, where it finally stands.
    for (Obstacle* obstacle : obstacles)
        onLerpComplete.Subscribe(*obstacle, [obstacle](ObstacleSuperblock& block) { obstacle->CalculateDimensions(block); });
}

engine::Transform* ObstacleSuperblock::GetLaneChild(int laneNumber) const {
    if (laneNumber < 0 || laneNumber >= NUM_LANES) return nullptr;
    return transform().Find("Lane_" + std::to_string(laneNumber + 1));
}

std::vector<Obstacle*> ObstacleSuperblock::GetLaneObstacles(int laneNumber) const {
    engine::Transform* lane = GetLaneChild(laneNumber);
    if (!lane) return {};
    return lane->gameObject().GetComponentsInChildren<Obstacle>(true);
}

void ObstacleSuperblock::ActivateAllObstacles() {
    for (Obstacle* obstacle : obstacles) obstacle->Activate();
}

void ObstacleSuperblock::ActivateObstaclesInLane(int laneNumber) {
    for (Obstacle* obstacle : GetLaneObstacles(laneNumber))
        if (!obstacle->gameObject().activeSelf()) obstacle->Activate();
}

void ObstacleSuperblock::Deactivate() {
    // The groups go first so that their pickups are handed back before the block is hidden.
    for (PickupGroup* group : GetComponentsInChildren<PickupGroup>(true)) group->Deactivate();
    gameObject().SetActive(false);
}

void ObstacleSuperblock::OnObjectReuse() { StartCoroutine(LerpToInitialPosition()); }

engine::Routine ObstacleSuperblock::LerpToInitialPosition() {
    // The place where the block stands now is the goal, so it must be set before the rise starts.
    const engine::Vector3 end = transform().position();
    const engine::Vector3 start = end - engine::Vector3::up * RISE_DEPTH;
    transform().SetPosition(start);
    double elapsed = 0;
    while (elapsed + engine::Time::DueTolerance(RISE_TIME) < RISE_TIME) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::Current().deltaTime();
        // After 0.25 s the block has risen a quarter of the 2 units and stands 1.5 below its
        // place.
        transform().SetPosition(engine::Vector3::Lerp(start, end, static_cast<float>(elapsed / RISE_TIME)));
    }
    transform().SetPosition(end);
    onLerpComplete.Raise(*this);
    // Subscriptions last for one rise; without this a block laid again would also call those of
    // its earlier layings.
    onLerpComplete.Clear();
}

}
