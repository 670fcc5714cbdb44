/*
 * Decides whether two collider shapes touch and tells the physics when a collider's kept shape is
 * out of date. Each shape arrives as a core, and a pair goes through a cheap world box test before
 * CoreDistance picks the exact test for its kinds. Points are handled as segments with equal ends,
 * so two routines cover the pairs that are not both boxes. Enabling, disabling, moving or changing
 * a collider only updates the physics' lists; the shape itself is worked out later, when the
 * physics refreshes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Core = Collider::Core;
using Kind = Core::Kind;

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Equal ends, as for a point core, would otherwise divide by zero.
    if (len2 <= 0) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return r.magnitude();
    if (a <= 1e-12f) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // A zero denom means the segments are parallel: s starts at 0 and t follows from it.
            s = denom != 0 ? Mathf::Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            // Past an end of the second segment, t is pinned there and s found again for that end.
            // For (0,0,0)-(2,0,0) and (3,1,0)-(3,5,0), t is -0.25 and becomes 0, s clamps to 1,
            // and the distance is 1.41.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return Vector3::Distance(p1 + d1 * s, p2 + d2 * t);
}

Vector3 ClosestOnBox(const Core& box, Vector3 p) {
    Vector3 local = Quaternion::Inverse(box.rotation) * (p - box.center);
    // A point inside the box is left where it is, so its distance comes out as zero.
    local = Vector3::Max(Vector3::Min(local, box.half), -box.half);
    return box.center + box.rotation * local;
}

bool BoxesOverlap(const Core& a, const Core& b) {
    const Vector3 axesA[3] = {a.rotation * Vector3::right, a.rotation * Vector3::up, a.rotation * Vector3::forward};
    const Vector3 axesB[3] = {b.rotation * Vector3::right, b.rotation * Vector3::up, b.rotation * Vector3::forward};
    const float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z};
    const Vector3 between = b.center - a.center;
    auto separates = [&](Vector3 axis) {
        // Parallel edges have no usable cross product; the face axes cover that case.
        if (axis.sqrMagnitude() < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::abs(Vector3::Dot(axesA[i], axis)) * ha[i];
            rb += std::abs(Vector3::Dot(axesB[i], axis)) * hb[i];
        }
        // The axis length scales both sides alike, so axes are not normalised. Boxes of half size
        // 0.5 with centres 1 apart still touch, as 1 is not above 1.000001.
        return std::abs(Vector3::Dot(between, axis)) > ra + rb + 1e-6f;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(axesA[i], axesB[j]))) return false;
    return true;
}

// Distance from a point or a segment to a box: alternate between the nearest points of the
// two convex shapes until they settle.
float SegmentBoxDistance(Vector3 a, Vector3 b, const Core& box) {
    Vector3 q = (a + b) * 0.5f;
    for (int i = 0; i < 32; ++i) {
        const Vector3 next = ClosestOnSegment(ClosestOnBox(box, q), a, b);
        if ((next - q).sqrMagnitude() < 1e-12f) break;
        q = next;
    }
    return Vector3::Distance(q, ClosestOnBox(box, q));
}

float CoreDistance(const Core& x, const Core& y) {
    // Two boxes get only a yes or no, given as 0 or as a distance far beyond the radii CoresTouch
    // compares it with.
    if (x.kind == Kind::Box && y.kind == Kind::Box) return BoxesOverlap(x, y) ? 0.0f : 1e30f;
    if (y.kind == Kind::Box) {
        const Vector3 b = x.kind == Kind::Point ? x.a : x.b;
        return SegmentBoxDistance(x.a, b, y);
    }
    if (x.kind == Kind::Box) return CoreDistance(y, x);
    const Vector3 xb = x.kind == Kind::Point ? x.a : x.b;
    const Vector3 yb = y.kind == Kind::Point ? y.a : y.b;
    return SegmentSegmentDistance(x.a, xb, y.a, yb);
}

}

// The ordinal grows with each collider made and settles ties between equal hits and the order of
// trigger pairs. It is read through physics_, which must stay declared before it.
Collider::Collider() : physics_(Runtime::Current().Single<Physics>()), ordinal_(physics_.nextOrdinal_++) {}

void Collider::OnEnable() { physics_.Add(*this); }

void Collider::OnDisable() { physics_.Remove(*this); }

void Collider::TransformChanged(bool newParents) {
    if (newParents) bodyStamp_ = 0;  // its rigidbody may be another one's now
    physics_.MarkStale(*this);
}

void Collider::SettingChanged() {
    // While the collider is off it must stay out of the stale list, or a refresh would place it in
    // a tree. Add marks it stale when it comes back on, so no change is lost.
    if (inPhysics_) physics_.MarkStale(*this);
}

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

float Collider::MaxScale() const {
    const Vector3 s = transform().lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool Collider::Overlap(const Collider& a, const Collider& b) {
    // Fresh cores from the transforms, not the ones the physics keeps, so this also works for
    // colliders that are off.
    const Core x = a.OverlapCore(), y = b.OverlapCore();
    if (x.kind == Kind::None || y.kind == Kind::None) return false;
    return CoresTouch(x, a.BoundsOf(x), y, b.BoundsOf(y));
}

bool Collider::CoresTouch(const Core& x, const Bounds& xBox, const Core& y, const Bounds& yBox) {
    if (x.kind == Kind::None || y.kind == Kind::None || !xBox.Intersects(yBox)) return false;
    // The slack lets shapes that just meet count as touching: two points of radius 0.5 placed 1
    // apart pass.
    return CoreDistance(x, y) <= x.radius + y.radius + 1e-5f;
}

}
