#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), so A * B applies B first. Stored column by
// column. Projections follow the OpenGL camera space, in which the camera looks down -z and
// the visible depth maps to [-1, 1]: the view matrix of a camera transform (which looks down
// +z in the left-handed world) is Scale(1, 1, -1) * TRS(position, rotation, one).inverse().
class Matrix4x4 {
public:
    // The zero matrix; use identity for "no transform".
    constexpr Matrix4x4() = default;

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }
    static Matrix4x4 Scale(Vector3 scale);
    // The object-to-world transform of something at from facing to (like TRS with LookRotation).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up);
    // fieldOfView is the vertical angle in degrees; aspect is width over height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Row and column 0..3.
    constexpr float operator()(int row, int column) const { return m_[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m_[column * 4 + row]; }

    // With the projective divide by w, as a projection needs.
    Vector3 MultiplyPoint(Vector3 point) const;
    // For affine transforms (TRS and their products): no divide.
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {At(0, 0) * point.x + At(0, 1) * point.y + At(0, 2) * point.z + At(0, 3),
                At(1, 0) * point.x + At(1, 1) * point.y + At(1, 2) * point.z + At(1, 3),
                At(2, 0) * point.x + At(2, 1) * point.y + At(2, 2) * point.z + At(2, 3)};
    }
    // A direction: rotated and scaled, not translated.
    constexpr Vector3 MultiplyVector(Vector3 vector) const {
        return {At(0, 0) * vector.x + At(0, 1) * vector.y + At(0, 2) * vector.z,
                At(1, 0) * vector.x + At(1, 1) * vector.y + At(1, 2) * vector.z,
                At(2, 0) * vector.x + At(2, 1) * vector.y + At(2, 2) * vector.z};
    }
    constexpr Vector3 GetPosition() const { return {At(0, 3), At(1, 3), At(2, 3)}; }

    float determinant() const;
    // The zero matrix when this one has no inverse.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) t(column, row) = At(row, column);
        return t;
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 product;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
                product(row, column) = sum;
            }
        return product;
    }
    // Approximate: every column within 1e-5 of the other's, as the vectors compare.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int row = 0; row < 4; ++row) {
                const float d = a.At(row, column) - b.At(row, column);
                sum += d * d;
            }
            if (!(sum < 1e-10f)) return false;
        }
        return true;
    }

private:
    constexpr float At(int row, int column) const { return m_[column * 4 + row]; }
    static constexpr Matrix4x4 Diagonal(float x, float y, float z, float w) {
        Matrix4x4 d;
        d(0, 0) = x;
        d(1, 1) = y;
        d(2, 2) = z;
        d(3, 3) = w;
        return d;
    }

    float m_[16] = {};
};

inline constexpr Matrix4x4 Matrix4x4::identity = Matrix4x4::Diagonal(1.0f, 1.0f, 1.0f, 1.0f);
inline constexpr Matrix4x4 Matrix4x4::zero{};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}
