#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// Panels that move in and out together, as the scene holds them; the UI framework passes over
// one that is gone.
using UIGroup = std::vector<engine::Ref<engine::GameObject>>;

}
