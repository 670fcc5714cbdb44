#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; the side the normal points to is positive.
struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is normalised; distance is measured along it from the plane to the origin.
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Through three points; the normal follows the left-handed frame, so a, b, c clockwise
    // seen from the positive side.
    Plane(Vector3 a, Vector3 b, Vector3 c);

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    constexpr Plane flipped() const {
        Plane p = *this;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }

    // enter is the distance along the ray to the plane. False for a ray parallel to the plane
    // (enter 0) and for a plane behind the origin (enter negative, the way back to it).
    bool Raycast(const Ray& ray, float& enter) const;
};

}
