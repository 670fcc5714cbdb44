/*
 * Checks the planar vector: its counter-clockwise angle sign, its conversions to and from Vector3,
 * and its movement and damping helpers. The integer vectors are covered at the end through their
 * rounding, distance and arithmetic.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace engine {
namespace {

static_assert(std::is_trivially_copyable_v<Vector2>);
// The conversions exist but are explicit, so a 3D value cannot silently lose its z in a call that
// takes a Vector2.
static_assert(!std::is_convertible_v<Vector3, Vector2>, "dropping z must be asked for");
static_assert(!std::is_convertible_v<Vector2, Vector3>, "adding z must be asked for");

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    // The short way from right to {-1, -1} is 135 degrees clockwise, hence negative, rather than
    // 225 counter-clockwise.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, {-1, -1}), -135.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::left), 180.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector2, PerpendicularTurnsAQuarterCounterClockwise) {
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right) == Vector2::up);
    EXPECT_TRUE(Vector2::Perpendicular({2, 3}) == Vector2(-3, 2));
}

TEST(Vector2, ConversionsToAndFromVector3KeepXAndY) {
    EXPECT_TRUE(Vector2(Vector3(1, 2, 3)) == Vector2(1, 2));
    EXPECT_TRUE(static_cast<Vector3>(Vector2(1, 2)) == Vector3(1, 2, 0));
}

TEST(Vector2, MoveTowardsAndClampMagnitudeWorkInThePlane) {
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, {3, 4}, 2.5f) == Vector2(1.5f, 2));
    // Only about 0.14 is left, less than the step of 2.5, so the result is the target.
    EXPECT_TRUE(Vector2::MoveTowards({2.9f, 3.9f}, {3, 4}, 2.5f) == Vector2(3, 4));
    EXPECT_TRUE(Vector2::ClampMagnitude({30, 40}, 5) == Vector2(3, 4));
    EXPECT_FLOAT_EQ(Vector2(3, -4).normalized().magnitude(), 1.0f);
}

TEST(Vector2, SmoothDampCarriesItsVelocityAndStopsOnTheTarget) {
    Vector2 value, velocity;
    for (int frame = 0; frame < 600; ++frame) {
        // velocity is both read and updated, so the same variable must be passed every frame. The
        // target is 10 units away, which makes a greater length an overshoot.
        value = Vector2::SmoothDamp(value, {6, -8}, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value.magnitude(), 10.0f + 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(value == Vector2(6, -8));
    EXPECT_LT(velocity.magnitude(), 1e-3f);
}

TEST(VectorInt, RoundingFollowsMathf) {
    // Halves round to the even neighbour: 2.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector3Int::CeilToInt({-0.5f, 1.1f, 3}), Vector3Int(0, 2, 3));
    EXPECT_FLOAT_EQ(Vector3Int::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(Vector3Int::up * 3 + Vector3Int::right, Vector3Int(1, 3, 0));
}

}
}
