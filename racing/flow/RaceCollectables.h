#pragma once

#include <vector>

namespace RacingScripts {

class ObstacleSuperblock;

// The course's pickups as the course generator asks for them (the collectable generator, on the
// course generator's object): groups of the local lane over a race's obstacle blocks once they
// have risen, or over one new free-run block. A lane below 0 lays nothing.
class RaceCollectables {
public:
    virtual ~RaceCollectables() = default;
    virtual void GenerateCollectables(int laneNumber, const std::vector<ObstacleSuperblock*>& obstacleSuperblocks) = 0;
    virtual void GenerateFreeRoamCollectables(int laneNumber, ObstacleSuperblock& obstacleSuperblock) = 0;
};

}
