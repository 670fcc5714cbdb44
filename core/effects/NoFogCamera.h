#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// The camera it sits on draws without the scene's fog; the other cameras keep it.
class NoFogCamera : public engine::Behaviour {
public:
    bool doWeHaveFogInScene = false;

    void Start() override;
};

}
