/*
 * Turns a marker to suit the surface below it. UpdateEffectRotation gets the normal from
 * GetTerrainNormal and combines it with the marker's current axes.
 */
#include "core/effects/EffectsUtiliity.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace QuillmoorGames::Stallwend {

engine::Vector3 EffectsUtiliity::GetTerrainNormal(engine::Vector3 position) {
    engine::RaycastHit hit;
    // The ray has no length limit and tests all layers, so surfaces other than terrain count too.
    if (engine::Physics::Raycast(position, engine::Vector3::down, hit, engine::Mathf::Infinity,
                                          engine::Physics::AllLayers))
        return hit.normal;
    return engine::Vector3::up;
}

void EffectsUtiliity::UpdateEffectRotation(engine::Transform& marker) {
    const engine::Vector3 normal = GetTerrainNormal(marker.position());
    const engine::Vector3 up = marker.up();
    const engine::Quaternion base = engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f});
    // Near-zero vectors give no direction to turn to, so the fixed base rotation is used alone.
    if (up.magnitude() > 0.1f && normal.magnitude() > 0.1f) {
        const engine::Vector3 forward = marker.forward();
        using engine::Quaternion;
        // The rightmost factor acts first: the base, then the frame of the marker's axes, then the
        // turn that takes its forward onto the normal.
        marker.SetRotation(Quaternion::FromToRotation(forward, normal) * Quaternion::LookRotation(up, forward) * base);
    } else {
        marker.SetRotation(base);
    }
}

}
