#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Marks a point for the scene editor with a cube of edge CUBE_EDGE. The game has no editor,
// so in play it draws nothing and does nothing.
class DrawGizmo : public engine::Behaviour {
public:
    static constexpr float CUBE_EDGE = 0.25f;
};

}
