#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace QuillmoorGames::Stallwend {

// Layer operations that the shop, offer and prize previews call with the layer "Horse". They
// leave the object as it is; the delayed form takes one frame.
class GameObjectExtensions {
public:
    GameObjectExtensions() = delete;

    static void SetLayer(engine::GameObject& gameObject, std::string_view layerName);
    static void SetLayer(engine::GameObject& gameObject, int layer);
    // A routine that waits one frame and ends.
    static engine::Routine SetLayerDelayed(engine::GameObject& gameObject, std::string layerName);
};

}
