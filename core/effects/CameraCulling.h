#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Shortens the draw distance of the default layer: 25 in the main scene, 50 elsewhere.
class CameraCulling : public engine::Behaviour {
public:
    static constexpr float MAIN_SCENE_DISTANCE = 25.0f;
    static constexpr float OTHER_SCENE_DISTANCE = 50.0f;

    void Start() override;
};

}
