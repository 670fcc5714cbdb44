#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

// A free run's energy lost to obstacle hits: all of it with one life left, else a share of the
// level's full bar per hit, then a cool-down. A shield (the power-ups) clears canDepleteOnHit.
class EnergyDepletionController : public engine::Behaviour {
public:
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    bool canDepleteOnHit = false;
    bool hasCooledDown = true;
    float cooldownTime = 1.0f;
    int remainingLives = 0;
    int energyLostPerHit = 0;

    void Initialize(QuillmoorGames::Stallwend::OversightModel& hub);
    void DepeleteOnObstacleHit();

    void Awake() override;

private:
    void CooledDown();
};

}
