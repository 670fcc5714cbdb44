#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

// Where a ray first enters a shape, in the shape's own space.
struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

// Ray tests against the collider shapes, each in the shape's local space. A ray that
// starts inside a shape does not hit it, as a collider is only hit where a ray enters it.
struct RayGeometry {
    RayGeometry() = delete;

    static bool Sphere(const Ray& ray, Vector3 center, float radius, float maxDistance, ShapeHit& hit);
    static bool Box(const Ray& ray, Vector3 center, Vector3 size, float maxDistance, ShapeHit& hit);
    // axis 0, 1 or 2: the capsule's length runs along x, y or z; height includes both caps.
    static bool Capsule(const Ray& ray, Vector3 center, float radius, float height, int axis, float maxDistance,
                        ShapeHit& hit);
};

}
