#pragma once

#include "racing/powerups/RaceHorsePowerUp.h"

namespace RacingScripts {

class RaceMovement;

// More speed while it burns: each apply adds additionalSpeed to the speed in force. A boost
// that ends in mid-air keeps its speed until the horse lands.
class BoostPowerup : public RaceHorsePowerUp {
public:
    float additionalSpeed = 2;
    bool pendingSpeedCancellation = false;
    engine::Ref<RaceMovement> raceMovement;

    bool ApplyRaceHorsePowerUp() override;
    bool CeaseRaceHorsePowerUp() override;
    void Update() override;

private:
    void RestoreSpeed(RaceMovement& movement);
};

}
