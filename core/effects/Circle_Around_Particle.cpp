/*
 * Carries the object around sphereObject's position a little each frame. One quaternion turns both
 * the offset from the pivot and the object's own rotation, so the distance stays the same and the
 * same side keeps facing the centre. The bob then runs on the turned position, and so must come
 * last.
 */
#include "core/effects/Circle_Around_Particle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace QuillmoorGames::Stallwend {

void Circle_Around_Particle::Update() {
    if (!sphereObject) return;
    auto& random = engine::Random::Current();
    auto& time = engine::Time::Current();
    const engine::Vector3 pivot = sphereObject->transform().position();

    float speed = static_cast<float>(speedMult);
    if (Shock_effect) {
        const float base = static_cast<float>(speedMult);
        // With speedMult 2 and JITTER 5 the draw lies between 0.9 and 7, cut to a whole number.
        speed = std::trunc(random.Range(base - 1.1f, base + JITTER));
    }
    const engine::Vector3 axis = vertical_plane ? engine::Vector3::forward : engine::Vector3::up;
    // A speed of 2 turns 40 degrees a second.
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(speed * 20.0f * static_cast<float>(time.deltaTime()), axis);
    auto& own = transform();
    own.SetPosition(pivot + turn * (own.position() - pivot));
    own.SetRotation(turn * own.rotation());

    if (!up_down_motion) return;
    float s = up_down_speed;
    if (Shock_effect) s = random.Range(up_down_speed - 0.1f, up_down_speed + JITTER / 10.0f);
    if (vertical_plane) return;
    const engine::Vector3 at = own.position();
    // The height is set from the pivot, not added to the current one, so the bob cannot drift.
    own.SetPosition({at.x, pivot.y + up_down_multiply * static_cast<float>(std::cos(s + time.time())), at.z});
}

}
