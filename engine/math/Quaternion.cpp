/*
 * Builds rotations from Euler angles, axis and angle, directions or basis vectors, reads them
 * back, and blends and compares them. Much of the arithmetic runs in double and is narrowed to
 * float at the end, and blended or assembled results go through Normalize. LookRotation passes its
 * axes to FromBasis, or falls back to FromToRotation when it can find no side axis; that in turn
 * uses AngleAxis for opposite directions. RotateTowards measures with Angle and then steps with
 * SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <ostream>

namespace engine {
namespace {

// Kept in double here, since the constants in Mathf are floats.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Wraps into [0, 360): float rounding can take a tiny negative angle to exactly 360.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -390 leaves -30, which the next line turns into 330.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}

// The turn about z applies first, then x, then y. eulerAngles relies on the same order to read the
// angles back.
Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz expanded, in double so that large angles keep their precision.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz),
            static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz),
            static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix of qy * qx * qz has -sin(x) at row 1, column 2; y and z follow
    // from the entries beside it unless cos(x) is 0.
    const double qx = x, qy = y, qz = z, qw = w;
    // These matrix entries hold for a unit quaternion; nothing here normalises first.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos(x) times the sine and cosine of z, so this root is |cos(x)|. Being
    // non-negative, it keeps ex within -90..90 before wrapping.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line and only their combination
        // can be recovered. All of it goes to y: at x = 90, y = 30 with z = 10 reads back as y =
        // 20, z = 0.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double length = std::sqrt(double(axis.sqrMagnitude()));
    if (length < 1e-12) return identity;
    const double half = angle * kDegToRad * 0.5;
    // Dividing by the length here lets the axis have any length above the threshold.
    const double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const double sinHalf = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    // Without a turn there is no axis to recover, so a fixed one is returned.
    if (sinHalf < 1e-12) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    // The angle runs from 0 to 360, since a negative w means more than half a turn: w = -0.5 gives
    // 240.
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, double(q.w)) * kRadToDeg);
    axis = {static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
            static_cast<float>(q.z / sinHalf)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    const Vector3 r = Vector3::Cross(upwards, f).normalized();
    // No side axis exists when upwards is parallel to forward, so the roll is left to the shortest
    // turn.
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    // The up vector is recomputed, because upwards need not be at right angles to forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The basis vectors are the columns of the rotation matrix.
    const double m00 = right.x, m01 = up.x, m02 = forward.x;
    const double m10 = right.y, m11 = up.y, m12 = forward.y;
    const double m20 = right.z, m21 = up.z, m22 = forward.z;
    // Divide by the largest of the four candidates to stay clear of cancellation.
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // For a rotation matrix trace + 1 is 4 * w * w, so s is 4 * |w|, and the differences of
    // mirrored entries are 4 * w times x, y or z. The identity has trace 3, which gives s = 4 and
    // qw = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4 * |x|. A half turn about x has m00 = 1 and m11 = m22 = -1, so s = 4, qx = 1
        // and qw = 0, where dividing by w would fail.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw)});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float dot = Vector3::Dot(a, b);
    if (dot < -1.0f + 1e-6f) {
        // Opposite directions: any axis at right angles to them will do.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first cross product vanishes when a lies along x; up is then at right angles to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which are in the ratio of
    // the half-angle sine and cosine. At 90 degrees both are 1 and normalise to 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // For a non-negative step this also catches an angle of 0 before the division below. With 90
    // degrees to go and a step of 30, t is 1/3.
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    // A quaternion and its negation are the same rotation; flipping one when the dot product is
    // negative makes the blend take the shorter way.
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa, wb;
    if (dot > 0.9999) {
        // Nearly the same rotation: sin(theta) is too small to divide by, and a straight
        // blend is as good.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        // theta is half the angle between the rotations. With theta at 60 degrees and t = 0.5 both
        // weights are sin(30) / sin(60), about 0.577.
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

// Blends in a straight line and normalises, which needs no trigonometry but does not turn at an
// even rate as t grows.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    const float wa = 1.0f - t;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Measured from the relative rotation with atan2, which keeps small angles exact where
    // acos of a dot product near 1 would round them to 0.
    const Quaternion r = Inverse(a) * b;
    const double sinHalf = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    // Taking |w| counts the shorter way round, so the result stays within 0..180: a sinHalf of 0.5
    // with w = -0.866 gives 60, not 300.
    return static_cast<float>(2.0 * std::atan2(sinHalf, std::abs(double(r.w))) * kRadToDeg);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (length < 1e-12) return identity;
    return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
            static_cast<float>(q.w / length)};
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}
