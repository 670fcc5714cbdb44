/*
 * The longer Vector3 operations: normalising, measuring, stepping, projecting, turning and spring
 * damping. Each deals with its degenerate input, such as zero lengths or parallel directions,
 * before dividing by a length or taking an arc cosine. Nothing is kept between calls; SmoothDamp's
 * state lives in the velocity the caller passes in.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Testing for zero distance first keeps the division below valid even for a negative delta,
    // which steps away from the target: from 0 towards 10 by -2 gives -2.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // Computed in double: acos is steep near 0° and 180°, where float dot products lose the angle.
    const double denominator = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the ratio just past ±1, where acos returns NaN.
    const double cosine = std::clamp(double(Dot(from, to)) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    // A normal too short for Project leaves the vector unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < kEpsilon || lengthB < kEpsilon) return Lerp(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    // The part of to at right angles to from; once normalised, it spans the plane of the turn
    // together with from.
    Vector3 across = to - from * cosine;
    if (across.sqrMagnitude() < kEpsilon * kEpsilon) {
        if (cosine > 0) return from * Mathf::LerpUnclamped(lengthA, lengthB, t);
        // For opposite vectors any perpendicular will do. Crossing with right fails when from lies
        // along x, so up takes over there.
        across = Cross(from, Mathf::Abs(from.x) < 0.9f ? right : up);
    }
    const float angle = std::acos(cosine) * t;
    // Halfway from (1, 0, 0) to (0, 3, 0) the angle is 45° and the length 2, giving about (1.41,
    // 1.41, 0).
    const Vector3 direction = from * std::cos(angle) + across.normalized() * std::sin(angle);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap rational approximation of exp(-x), staying between 0 and 1 for x >= 0.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.sqrMagnitude();
    // Capping the gap caps the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see at most
    // 5 units. The target is then moved to match, which is why the original is kept for the
    // overshoot test.
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;

    // With a deltaTime of zero temp is zero and decay is 1, so position and velocity stay as they
    // were.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Landing beyond the target would make the spring oscillate: stop on it instead.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}
