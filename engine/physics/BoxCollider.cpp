/*
 * Works out a box's world-space core from its settings and transform, then answers bounds and rays
 * from that core alone, so a kept core serves until the object changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/RayGeometry.h"

#include <cmath>

namespace engine {

Collider::Core BoxCollider::OverlapCore() const {
    Core core;
    core.kind = Core::Kind::Box;
    core.center = transform().TransformPoint(center);
    core.rotation = transform().rotation();
    const Vector3 s = transform().lossyScale(), local = size;
    // Absolute values, since a mirrored scale would make a half size negative: size 2 at scale -3
    // gives half 3.
    core.half = Vector3(std::abs(local.x * s.x), std::abs(local.y * s.y), std::abs(local.z * s.z)) * 0.5f;
    return core;
}

Bounds BoxCollider::BoundsOf(const Core& core) const {
    const Vector3 x = core.rotation * Vector3(core.half.x, 0, 0), y = core.rotation * Vector3(0, core.half.y, 0),
                  z = core.rotation * Vector3(0, 0, core.half.z);
    // Sums the reach of the rotated half axes: a unit cube turned 45 degrees about y reaches 0.354
    // + 0.354 = 0.707 along x.
    const Vector3 extents(std::abs(x.x) + std::abs(y.x) + std::abs(z.x), std::abs(x.y) + std::abs(y.y) + std::abs(z.y),
                          std::abs(x.z) + std::abs(y.z) + std::abs(z.z));
    return Bounds(core.center, extents * 2);
}

bool BoxCollider::RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Quaternion inverse = Quaternion::Inverse(core.rotation);
    // Shifted and rotated but not scaled, so the local hit distance also holds along the world
    // ray.
    const Ray local(inverse * (ray.origin() - core.center), inverse * ray.direction());
    physics::ShapeHit h;
    if (!physics::RayGeometry::Box(local, Vector3::zero, core.half * 2, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.point = ray.GetPoint(h.distance);
    hit.normal = core.rotation * h.normal;
    return true;
}

}
