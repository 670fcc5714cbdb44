#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

// Moves its object in circles around another object, optionally bobbing up and down and
// jittering like an electric shock.
class Circle_Around_Particle : public engine::Behaviour {
public:
    int speedMult = 2;
    bool up_down_motion = false;
    bool Shock_effect = false;
    float up_down_speed = 1.0f;
    float up_down_multiply = 1.0f;
    bool vertical_plane = false;
    float JITTER = 5.0f;
    engine::Ref<engine::GameObject> sphereObject;

    // The engine has no separate physics step: the circle advances once a frame by the
    // frame's scaled time.
    void Update() override;
};

}
