/*
 * Builds transform and projection matrices, applies them with a projective divide, and computes
 * determinants and inverses. The determinant and the inverse share one set of 2x2 minors, worked
 * out in double and narrowed to float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <ostream>

namespace engine {

// Each of the first three columns is a rotated axis times its scale. The rotation must have unit
// length, as nothing here normalises it. A 90 degree turn about y (y = w = 0.7071) with scale.x =
// 2 gives the first column (0, 0, -2).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    Matrix4x4 m;
    m(0, 0) = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
    m(1, 0) = 2.0f * (x * y + w * z) * scale.x;
    m(2, 0) = 2.0f * (x * z - w * y) * scale.x;
    m(0, 1) = 2.0f * (x * y - w * z) * scale.y;
    m(1, 1) = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
    m(2, 1) = 2.0f * (y * z + w * x) * scale.y;
    m(0, 2) = 2.0f * (x * z + w * y) * scale.z;
    m(1, 2) = 2.0f * (y * z - w * x) * scale.z;
    m(2, 2) = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m = identity;
    m(0, 3) = offset.x;
    m(1, 3) = offset.y;
    m(2, 3) = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return Diagonal(scale.x, scale.y, scale.z, 1.0f);
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// With zNear 1 and zFar 3, m(2, 2) is -2 and m(2, 3) is -3: a point at z = -1 gets depth -1 with w
// 1, and one at z = -3 gets depth 3 with w 3, so the divide yields -1 and 1.
Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    m(2, 2) = (zFar + zNear) / depth;
    m(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, the distance in front of the camera, which is what shrinks far things
    // in the divide.
    m(3, 2) = -1.0f;
    return m;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0: left 0 and right 4 give a
// scale of 0.5 and an offset of -1, so x = 4 lands on 1. w stays 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector3 p = MultiplyPoint3x4(point);
    // For an affine matrix this is 1 and the result equals that of MultiplyPoint3x4.
    const float w = At(3, 0) * point.x + At(3, 1) * point.y + At(3, 2) * point.z + At(3, 3);
    return p / w;
}

namespace {

// The 2x2 minors of the top two and bottom two rows, from which both the determinant and
// the adjugate are built; computed in double so that near-singular matrices keep precision.
struct Minors {
    // Both arrays take the column pairs in the order 01, 02, 03, 12, 13, 23; the formulas below
    // depend on it.
    double s[6];
    double c[6];
};

Minors MinorsOf(const Matrix4x4& m) {
    auto a = [&](int row, int column) { return double(m(row, column)); };
    Minors n;
    n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    return n;
}

// Expands along the top two rows: each top minor meets the bottom minor of the two remaining
// columns, so s[0] (columns 0 and 1) goes with c[5] (columns 2 and 3).
double Determinant(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}

float Matrix4x4::determinant() const {
    return static_cast<float>(Determinant(MinorsOf(*this)));
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n = MinorsOf(*this);
    const double det = Determinant(n);
    // Compared with exactly zero because small determinants can be valid: a uniform scale of 0.001
    // has one of about 1e-9.
    if (det == 0.0) return zero;
    const double* s = n.s;
    const double* c = n.c;
    auto a = [&](int row, int column) { return double(At(row, column)); };
    // The cofactors, already transposed: the first two columns use the bottom minors c, the last
    // two the top minors s.
    const double adjugate[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0], a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = static_cast<float>(adjugate[row][column] / det);
    return result;
}

// Prints on a single line, with rows parted by semicolons.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        out << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column) out << m(row, column) << (column < 3 ? ", " : "");
        out << (row == 3 ? "]" : ";");
    }
    return out;
}

}
