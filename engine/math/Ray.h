#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction; the direction is normalised on the way in,
// so distances along a ray are world distances.
class Ray {
public:
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr Vector3 origin() const { return origin_; }
    constexpr Vector3 direction() const { return direction_; }
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}
