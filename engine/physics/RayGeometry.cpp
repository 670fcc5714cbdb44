/*
 * Solves a ray against a sphere, a box and a capsule for the distance and surface normal of the
 * entry point. Each test leaves the result untouched when it returns false, which it does for a
 * ray that starts inside, points away or enters beyond maxDistance, so the result is only
 * meaningful after true. The capsule is put together from a cylinder side worked out here and two
 * end caps passed to the sphere test.
 */
#include "engine/physics/RayGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

bool RayGeometry::Sphere(const Ray& ray, Vector3 center, float radius, float maxDistance, ShapeHit& hit) {
    const Vector3 m = ray.origin() - center;
    const float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0) return false; // starts inside
    // Solves t*t + 2*b*t + c = 0, which takes the direction to be of unit length. From 5 away,
    // aimed at the center of a sphere of radius 1: c = 24, b = -5, disc = 1, so t = 4.
    const float b = Vector3::Dot(m, ray.direction());
    if (b > 0) return false; // pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (ray.GetPoint(t) - center).normalized();
    return true;
}

bool RayGeometry::Box(const Ray& ray, Vector3 center, Vector3 size, float maxDistance, ShapeHit& hit) {
    const Vector3 o = ray.origin() - center, d = ray.direction();
    const float half[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces lies between them for its whole length or not at
        // all; dividing by its tiny component would give useless distances.
        if (std::abs(dir[a]) < 1e-12f) {
            if (origin[a] < -half[a] || origin[a] > half[a]) return false;
            continue;
        }
        float t1 = (-half[a] - origin[a]) / dir[a], t2 = (half[a] - origin[a]) / dir[a];
        float sign = -1; // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        // The ray is inside the box only once it has entered all three slabs, so the latest entry
        // decides the distance and the face. On a tie the lower axis keeps the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = a;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.normal = Vector3::zero;
    (enterAxis == 0 ? hit.normal.x : enterAxis == 1 ? hit.normal.y : hit.normal.z) = enterSign;
    return true;
}

bool RayGeometry::Capsule(const Ray& ray, Vector3 center, float radius, float height, int axis, float maxDistance,
                          ShapeHit& hit) {
    // A height under twice the radius leaves no straight part, and the capsule becomes a sphere.
    // Height 2 with radius 0.5 gives 0.5, a core segment 1 long.
    const float halfSegment = std::max(height * 0.5f - radius, 0.0f);
    Vector3 along;
    (axis == 0 ? along.x : axis == 2 ? along.z : along.y) = 1;
    const Vector3 a = center - along * halfSegment, b = center + along * halfSegment;

    // Inside: nearer than the radius to the core segment.
    const Vector3 o = ray.origin();
    const float s = Mathf::Clamp(Vector3::Dot(o - a, along), 0.0f, 2 * halfSegment);
    if ((o - (a + along * s)).sqrMagnitude() <= radius * radius) return false;

    bool found = false;
    ShapeHit best;
    best.distance = std::numeric_limits<float>::infinity();
    // The side: the infinite cylinder around the segment, kept between the caps.
    const Vector3 d = ray.direction();
    // Dropping the parts along the axis leaves a ray against a circle. The remaining direction is
    // shorter than one for a slanted ray, hence the division by qa.
    const Vector3 dPerp = d - along * Vector3::Dot(d, along);
    const Vector3 oPerp = (o - a) - along * Vector3::Dot(o - a, along);
    const float qa = dPerp.sqrMagnitude();
    // A ray along the axis can only enter through a cap.
    if (qa > 1e-12f) {
        const float qb = Vector3::Dot(oPerp, dPerp);
        const float qc = oPerp.sqrMagnitude() - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const Vector3 p = ray.GetPoint(t);
            const float along_p = Vector3::Dot(p - a, along);
            if (t >= 0 && along_p >= 0 && along_p <= 2 * halfSegment) {
                best.distance = t;
                best.normal = (p - (a + along * along_p)).normalized();
                found = true;
            }
        }
    }
    for (Vector3 cap : {a, b}) {
        ShapeHit h;
        // No distance limit here: the caps first compete with the side for the nearest entry, and
        // maxDistance is applied once to the winner.
        if (Sphere(ray, cap, radius, std::numeric_limits<float>::infinity(), h) && h.distance < best.distance) {
            best = h;
            found = true;
        }
    }
    if (!found || best.distance > maxDistance) return false;
    hit = best;
    return true;
}

}
