#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {

// Lays move-to markers flat on the ground.
class EffectsUtiliity {
public:
    // The normal of the surface straight below the point, or world up when nothing is there.
    static engine::Vector3 GetTerrainNormal(engine::Vector3 position);
    static void UpdateEffectRotation(engine::Transform& marker);
};

}
