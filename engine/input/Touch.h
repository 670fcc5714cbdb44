#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::input {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen during this frame; positions in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    // A tap the front end already gave a widget directly: the UI does not route it again, but
    // everything that waits for a touch sees it.
    bool handledByUI = false;
    // The object the front end's finger aims at, for a tap on an object that shares its screen
    // point with another (two horses on one spot): what the world's tap routing takes first
    // among the things under the finger. Empty for every touch of a real finger.
    engine::Ref<engine::GameObject> aimedAt;
};

}
