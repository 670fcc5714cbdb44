#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Asks the application for 60 frames a second as soon as its object is made; the boot scene
// carries it, so the request holds for the whole run.
class FramerateTest : public engine::Behaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Awake() override;
};

}
