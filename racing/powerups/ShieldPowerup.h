#pragma once

#include "racing/powerups/RaceHorsePowerUp.h"

namespace RacingScripts {

class EnergyDepletionController;
class RaceMovement;

// While active an obstacle hit neither slows the horse nor costs free-run energy. It refuses
// to cease while active, so a shield always runs until its fuel is gone.
class ShieldPowerup : public RaceHorsePowerUp {
public:
    engine::Ref<RaceMovement> raceMovement;
    engine::Ref<EnergyDepletionController> energyDepletionController;

    bool ApplyRaceHorsePowerUp() override;
    bool CeaseRaceHorsePowerUp() override;
};

}
