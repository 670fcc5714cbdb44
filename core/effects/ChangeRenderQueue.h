#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Sets the render queue of every material below its object.
class ChangeRenderQueue : public engine::Behaviour {
public:
    int renderQueueValue = 3002;

    void Start() override;
};

}
