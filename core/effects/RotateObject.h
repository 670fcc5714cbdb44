#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace QuillmoorGames::Stallwend {

// Spins its object about an axis of its own, Speed degrees per second along each axis part.
class RotateObject : public engine::Behaviour {
public:
    engine::Vector3 Axis = engine::Vector3::up;
    float Speed = 1.0f;

    void Update() override;
};

}
