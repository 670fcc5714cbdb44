#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks an object as moved by game code rather than standing still: trigger volumes report
// only pairs in which at least one side has a rigidbody.
class Rigidbody final : public Component {
public:
    // Tells the physics, which keeps the colliders' rigidbodies as it last found them.
    Rigidbody();
};

}
