/*
 * Reduces a capsule to a world-space segment swollen by a radius, from which its bounds and ray
 * test follow.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/RayGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Values other than 0 and 2 mean up, the same fallback OverlapCore uses when it picks the scale
// along the axis.
Vector3 Axis(int direction) { return direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up; }
}

Collider::Core CapsuleCollider::OverlapCore() const {
    Core core;
    core.kind = Core::Kind::Segment;
    const Vector3 s = transform().lossyScale();
    const int axis = direction;
    const float along = std::abs(axis == 0 ? s.x : axis == 2 ? s.z : s.y);
    core.radius = radius * MaxScale();
    // The height includes the caps: radius 0.5 and height 2 at scale 1 leave a half segment of
    // 0.5. At scale (3, 1, 1) the radius is 1.5, so 1 - 1.5 clamps to 0 and the capsule becomes a
    // sphere.
    const float halfSegment = std::max(height * along * 0.5f - core.radius, 0.0f);
    const Vector3 c = transform().TransformPoint(center);
    core.rotation = transform().rotation();
    const Vector3 towards = core.rotation * Axis(axis);
    core.a = c - towards * halfSegment;
    core.b = c + towards * halfSegment;
    return core;
}

Bounds CapsuleCollider::BoundsOf(const Core& core) const {
    Bounds b = Bounds::FromMinMax(Vector3::Min(core.a, core.b), Vector3::Max(core.a, core.b));
    b.Expand(core.radius * 2);
    return b;
}

bool CapsuleCollider::RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = (core.a + core.b) * 0.5f;
    const Quaternion inverse = Quaternion::Inverse(core.rotation);
    const Ray local(inverse * (ray.origin() - c), inverse * ray.direction());
    // Adds the caps back: a segment of length 1 with radius 0.5 gives 2, and a segment clamped to
    // nothing gives the sphere's diameter.
    const float fullHeight = Vector3::Distance(core.a, core.b) + core.radius * 2;
    physics::ShapeHit h;
    if (!physics::RayGeometry::Capsule(local, Vector3::zero, core.radius, fullHeight, direction, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.point = ray.GetPoint(h.distance);
    hit.normal = core.rotation * h.normal;
    return true;
}

}
