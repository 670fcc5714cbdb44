/*
 * Checks 4x4 transforms against the same results worked out with vectors and quaternions, then
 * inverses, determinants, products, and the two projections. Matrices act on column vectors, so
 * the rightmost factor of a product applies first. World space is left-handed, while the
 * projections expect a camera space that looks down -z; the Project helper bridges the two.
 */
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace engine {
namespace {

using mathtest::Near;

// Keeps the type fit for raw byte copies; a member with its own copy logic would stop the build
// here.
static_assert(std::is_trivially_copyable_v<Matrix4x4>);

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 position{3, -2, 7};
    const Quaternion rotation = Quaternion::Euler(30, 120, -45);
    // Unequal factors make the order matter, because a uniform scale commutes with the rotation.
    // The negative one adds a mirroring.
    const Vector3 scale{2, 0.5f, -3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 4}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(p);
        const Vector3 expected = rotation * Vector3::Scale(p, scale) + position;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-5f));
        // A vector is a direction, so the translation must not affect it.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale), 1e-5f));
    }
    EXPECT_TRUE(Near(m.GetPosition(), position, 0.0f));
    EXPECT_TRUE(m == Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    // The bottom row is not (0, 0, 0, 1), so an inverse that handles only affine transforms would
    // fail, as it would for the perspective case.
    Matrix4x4 general;
    const float values[4][4] = {{2, -1, 0, 3}, {1, 3, -2, 0}, {0, 1, 4, -1}, {0.5f, 0, 1, 2}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) general(r, c) = values[r][c];
    const Matrix4x4 cases[] = {
        Matrix4x4::identity,
        Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(30, 120, -45), {2, 0.5f, 3}),
        Matrix4x4::TRS({-10, 5, 0.25f}, Quaternion::Euler(-80, 10, 200), {0.1f, 4, 1}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.1f, 50),
        general,
    };
    for (const Matrix4x4& m : cases) {
        SCOPED_TRACE(m);
        EXPECT_TRUE(m.inverse() * m == Matrix4x4::identity) << m.inverse() * m;
        EXPECT_TRUE(m * m.inverse() == Matrix4x4::identity) << m * m.inverse();
    }
}

TEST(Matrix4x4, InverseOfASingularMatrixIsZero) {
    // Scaling y by zero flattens space, so no inverse exists; the zero matrix is returned instead
    // of infinities from dividing by the determinant.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero);
}

// Rotation and translation leave volume unchanged, so only 2 × 3 × -4 = -24 remains, with the sign
// marking the mirrored axis.
TEST(Matrix4x4, DeterminantIsTheProductOfTheScales) {
    EXPECT_NEAR(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, -4}).determinant(), -24.0f, 1e-4f);
}

TEST(Matrix4x4, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Forward turns to (1, 0, 0) and then moves to x = 11. In the other order it moves to (10, 0,
    // 1) first and turns to (1, 0, -10).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4(Vector3::forward), {11, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4(Vector3::forward), {1, 0, -10}, 1e-5f));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::one);
    const Matrix4x4 t = m.transpose();
    // Exact equality is right here, as transposing only moves elements and computes nothing.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    // A rotation's transpose is its inverse.
    const Matrix4x4 rotation = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    EXPECT_TRUE(rotation.transpose() == rotation.inverse());
}

TEST(Matrix4x4, LookAtFacesTheTarget) {
    // The target lies at offset (0, -5, 5), so forward has to map to the normalised (0, -1, 1),
    // pointing from the first argument to the second.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 5, 1}, {1, 0, 6});
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(0, -1, 1).normalized()));
    EXPECT_TRUE(Near(m.GetPosition(), {1, 5, 1}, 0.0f));
}

// A camera at the origin of the left-handed world looking along +z, through the usual view
// matrix (flip z into the camera space that looks down -z).
Vector3 Project(const Matrix4x4& projection, Vector3 world) {
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS({0, 0, 0}, Quaternion::identity, Vector3::one).inverse();
    // MultiplyPoint divides by w, which perspective needs: the point (0, 10, 10) reaches y = 1
    // only after division by its depth.
    return (projection * view).MultiplyPoint(world);
}

// The visible volume maps to -1..1 on each axis, with the near plane at z = -1 and the far plane
// at +1.
TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheUnitCube) {
    const float nearPlane = 0.5f, farPlane = 100, aspect = 2;
    const Matrix4x4 p = Matrix4x4::Perspective(90, aspect, nearPlane, farPlane);
    EXPECT_NEAR(Project(p, {0, 0, nearPlane}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(Project(p, {0, 0, farPlane}).z, 1.0f, 1e-4f);
    // At 90° the top edge at depth d is at height d, and the right edge at aspect × d.
    EXPECT_TRUE(Near(Project(p, {0, 10, 10}), {0, 1, Project(p, {0, 0, 10}).z}, 1e-5f));
    // Depth 10 with aspect 2 puts the side edges at x = -20 and 20.
    EXPECT_TRUE(Near(Project(p, {-20, 0, 10}), {-1, 0, Project(p, {0, 0, 10}).z}, 1e-5f));
    // Depth grows monotonically between the planes.
    EXPECT_LT(Project(p, {0, 0, 1}).z, Project(p, {0, 0, 2}).z);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.1f, 50);
    EXPECT_TRUE(Near(Project(o, {8, 4.5f, 0.1f}), {1, 1, -1}, 1e-5f));
    EXPECT_TRUE(Near(Project(o, {-8, -4.5f, 50}), {-1, -1, 1}, 1e-5f));
    // Ortho is linear in depth: 25.05 is midway between 0.1 and 50 and maps to 0, and x = 4 is
    // half of 8.
    EXPECT_TRUE(Near(Project(o, {4, 0, 25.05f}), {0.5f, 0, 0}, 1e-5f));
}

}
}
