#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// Where a tap on the world lands: the ray of the main camera through the first current touch
// or, with no touch (a mouse), through the UI routing's last pointer position.
class TapRay {
public:
    TapRay() = delete;

    static engine::Vector2 ScreenPoint();
    // The nearest hit within maxDistance on the mask's layers, trigger volumes included; false
    // without a main camera or a hit.
    static bool Cast(float maxDistance, int layerMask, engine::RaycastHit& hit);
    // Every such hit, the nearest first; none without a main camera. A touch aimed at an object
    // (the front end's tap on something that shares its point with another) has that object's
    // hit first, when the ray meets it at all.
    static std::vector<engine::RaycastHit> CastAll(float maxDistance, int layerMask);
};

}
