#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The prize draw's knowledge of what a horse has earned: whether a stable slot has a
// prize-draw accessory waiting, and an event after each accessory it unlocks.
class PendingPrizes {
public:
    virtual ~PendingPrizes() = default;
    virtual bool CheckForPendingAccessories(int horseID) = 0;
    virtual engine::Event<>& PrizeUnlocked() = 0;
};

}
