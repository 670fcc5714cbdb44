#pragma once

#include "engine/math/Vector3.h"

namespace QuillmoorGames::Stallwend {

// The scene's collect flights, found by type: the hub hands them the rewards it pays in.
// The UI layer's CollectController implements it.
class CollectFlights {
public:
    virtual ~CollectFlights() = default;
    virtual void AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                              int numGlobalXP) = 0;
    virtual void AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                             int numGlobalXP, engine::Vector3 worldPos) = 0;
};

}
