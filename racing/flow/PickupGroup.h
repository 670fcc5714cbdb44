#pragma once

namespace RacingScripts {

// A group of pickups inside an obstacle block's lane: switched off when its block is retired.
class PickupGroup {
public:
    virtual ~PickupGroup() = default;
    virtual void Deactivate() = 0;
};

}
