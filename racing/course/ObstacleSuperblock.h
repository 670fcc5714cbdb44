#pragma once

#include "engine/device/PoolObject.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace RacingScripts {

class Obstacle;
class PickupGroup;

// An obstacle block laid over a terrain block: its obstacles and pickup groups stand under five
// children "Lane_1" to "Lane_5" (lane 0 is "Lane_1"), in the order a horse meets them. Laid, it
// rises 2 units into place over 1 s and then raises onLerpComplete once.
class ObstacleSuperblock : public engine::device::PoolObject {
public:
    static constexpr int NUM_LANES = 5;
    static constexpr float RISE_DEPTH = 2.0f;
    static constexpr float RISE_TIME = 1.0f;

    std::vector<Obstacle*> obstacles;
    engine::Event<ObstacleSuperblock&> onLerpComplete;

    // The lane's child "Lane_<lane + 1>", none when it is missing.
    engine::Transform* GetLaneChild(int laneNumber) const;
    // The obstacles under the lane's child, hidden ones too; empty when it is missing.
    std::vector<Obstacle*> GetLaneObstacles(int laneNumber) const;
    void ActivateAllObstacles();
    void ActivateObstaclesInLane(int laneNumber);
    // Switches its pickup groups off, then hides the block.
    void Deactivate();
    // The reuse hook: the block was laid (again) where it stands now and starts to rise.
    void OnObjectReuse() override;
    engine::Routine LerpToInitialPosition();

    void Awake() override;
};

}
