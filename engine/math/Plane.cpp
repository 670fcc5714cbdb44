/*
 * Builds a plane through three points and finds where rays meet planes.
 */
#include "engine/math/Plane.h"

namespace engine {

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), normal);
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // A signed distance of 3 and an along of -0.5 give 6.
    enter = -GetDistanceToPoint(ray.origin()) / along;
    return enter > 0.0f;
}

}
