#pragma once

#include "engine/core/Behaviour.h"

namespace RacingScripts {

// One lane's start: where a horse of that lane stands, and whether the lane is free.
class SpawnPoint : public engine::Behaviour {
public:
    bool available = true;

    bool Available() const { return available; }
};

}
