#pragma once

#include "engine/ui/UICamera.h"

namespace engine::render {
class Camera;
}

namespace QuillmoorGames::Stallwend {

// How a widget that follows a world object sees it: through that camera while it lives (a
// follow view's camera goes with its rig), and nowhere (off screen) after.
engine::ui::WorldToScreen SeenThrough(engine::render::Camera* camera);

}
