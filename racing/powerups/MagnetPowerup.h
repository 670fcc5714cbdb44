#pragma once

#include "racing/powerups/RaceHorsePowerUp.h"

#include <string>

namespace RacingScripts {

class CollectableMagnet;

// Pulls nearby pickups to the horse through an attractor under it, made from its template
// the first time it is needed.
class MagnetPowerup : public RaceHorsePowerUp {
public:
    static constexpr const char* ATTRACTOR_NAME = "CollectableMagnet(Clone)";

    engine::Ref<CollectableMagnet> magnet;
    engine::Ref<engine::Transform> collectibleAttractorT;
    std::string collectibleMagnetPrefab;
    float magnetYOffset = 1;

    bool ApplyRaceHorsePowerUp() override;
    bool CeaseRaceHorsePowerUp() override;

private:
    CollectableMagnet* FindAttractor();
};

}
