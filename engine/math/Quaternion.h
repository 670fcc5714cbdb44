#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

// A rotation as a unit quaternion. Angles at the interface are in degrees; a positive turn
// about an axis follows the left-handed frame, so AngleAxis(90, up) turns forward into right.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // A default-made quaternion is the identity, never the all-zero value that rotates nothing sensibly.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Rotations whose dot product is within this of ±1 compare equal.
    static constexpr float kEpsilon = 1e-6f;

    // Rotation by z degrees about z, then x about x, then y about y (q = qy * qx * qz).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The Euler angles that Euler() turns back into this rotation, each in [0, 360). x is kept
    // within [0, 90] ∪ [270, 360); when x is ±90 (y and z turn about the same axis) z reads 0.
    Vector3 eulerAngles() const;

    // A zero axis gives the identity; the axis need not be of unit length.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation that turns forward into the given direction with its up as close to
    // upwards as possible. A zero direction gives the identity; a direction parallel to
    // upwards turns forward onto it by the shortest arc.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The rotation whose images of right, up and forward are the given orthonormal vectors.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
    // The shortest-arc rotation turning the direction from into the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Turns from towards to by at most maxDegreesDelta, landing exactly on to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Slerp and Lerp take the shorter way round; Lerp is a normalised straight-line blend,
    // cheaper and not of constant angular speed.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);

    // The angle in degrees, [0, 180], of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The reverse rotation (the conjugate, as rotations are unit quaternions).
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Scaled to unit length; a quaternion too short to have a direction gives the identity.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}

// Approximate: true when the two are the same rotation within about 0.16°. q and -q are the
// same rotation and compare equal, so a blend that took the shorter way still matches its target.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - Quaternion::kEpsilon;
}

std::ostream& operator<<(std::ostream& out, Quaternion q);

}
