/*
 * Turns the sphere's local settings into a world-space point with a radius, from which the box and
 * the ray test are then answered without reading the transform.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/RayGeometry.h"

namespace engine {

Collider::Core SphereCollider::OverlapCore() const {
    Core core;
    core.kind = Core::Kind::Point;
    core.a = transform().TransformPoint(center);
    // One factor scales the radius, so the shape stays a sphere under uneven scale.
    core.radius = radius * MaxScale();
    return core;
}

Bounds SphereCollider::BoundsOf(const Core& core) const { return Bounds(core.a, Vector3::one * (core.radius * 2)); }

bool SphereCollider::RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    physics::ShapeHit h;
    if (!physics::RayGeometry::Sphere(ray, core.a, core.radius, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.point = ray.GetPoint(h.distance);
    hit.normal = h.normal;
    return true;
}

}
