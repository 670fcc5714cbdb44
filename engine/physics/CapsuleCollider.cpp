#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/RayGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 Axis(int direction) { return direction == 0 ? Vector3::right : direction == 2 ? Vector3::forward : Vector3::up; }
}

Collider::Core CapsuleCollider::OverlapCore() const {
    Core core;
    core.kind = Core::Kind::Segment;
    const Vector3 s = transform().lossyScale();
    const float along = std::abs(direction == 0 ? s.x : direction == 2 ? s.z : s.y);
    core.radius = radius * MaxScale();
    const float halfSegment = std::max(height * along * 0.5f - core.radius, 0.0f);
    const Vector3 c = transform().TransformPoint(center);
    const Vector3 axis = transform().rotation() * Axis(direction);
    core.a = c - axis * halfSegment;
    core.b = c + axis * halfSegment;
    return core;
}

Bounds CapsuleCollider::bounds() const {
    const Core core = OverlapCore();
    Bounds b = Bounds::FromMinMax(Vector3::Min(core.a, core.b), Vector3::Max(core.a, core.b));
    b.Expand(core.radius * 2);
    return b;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Core core = OverlapCore();
    const Vector3 c = (core.a + core.b) * 0.5f;
    const Quaternion rotation = transform().rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Ray local(inverse * (ray.origin() - c), inverse * ray.direction());
    const float fullHeight = Vector3::Distance(core.a, core.b) + core.radius * 2;
    physics::ShapeHit h;
    if (!physics::RayGeometry::Capsule(local, Vector3::zero, core.radius, fullHeight, direction, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.point = ray.GetPoint(h.distance);
    hit.normal = rotation * h.normal;
    return true;
}

}
