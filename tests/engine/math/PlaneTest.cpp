/*
 * Checks rays and infinite planes: unit-length directions and normals, signed distances, and where
 * a ray meets a plane. Because both classes normalise what they are given, the distances they
 * report are world units and can go straight from Raycast into GetPoint. Raycast returns true only
 * for a hit ahead of the origin, and its output value tells the two kinds of miss apart.
 */
#include "engine/math/Plane.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using mathtest::Near;

TEST(Ray, DirectionIsNormalisedSoGetPointMeasuresWorldDistance) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(Near(ray.direction(), Vector3::forward, 0.0f));
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 2, 5.5f}));
    // (-3, 0, 4) has length 5, so five units along the ray add exactly that vector to the origin.
    ray.SetDirection({-3, 0, 4});
    EXPECT_TRUE(Near(ray.GetPoint(5), {-2, 2, 7}));
}

TEST(Plane, DistanceToPointIsSignedByTheNormal) {
    const Plane ground(Vector3::up, Vector3(0, 2, 0));
    // The field holds minus the dot product of normal and plane point, here -2. A point's distance
    // is its dot product with the normal plus this field: 7 - 2 = 5.
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, -3}), 5.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, -3}), -3.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 1, 0}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4, 9, 1}), {4, 2, 1}));
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint({5, 7, -3}), -5.0f);
}

TEST(Plane, NormalIsNormalised) {
    const Plane p(Vector3(0, 0, 5), Vector3(0, 0, 3));
    EXPECT_TRUE(Near(p.normal, Vector3::forward, 0.0f));
    // A normal left at length 5 would report 5 here instead of 1.
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, 0, 4}), 1.0f);
}

TEST(Plane, ThroughThreePointsTakesItsNormalFromTheirTurn) {
    // Clockwise seen from above in the left-handed frame.
    const Plane p(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    // The normal is the cross product of the edges from the first point to the second and third:
    // (0, 0, 1) × (1, 0, 0) = (0, 1, 0). Swapping the last two points flips it.
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 4, 5}), 3.0f);
    const Plane reversed(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0, 1, 1));
    EXPECT_TRUE(Near(reversed.normal, Vector3::down));
}

TEST(Plane, RaycastFindsTheHitInFrontOfTheOrigin) {
    const Plane ground(Vector3::up, Vector3::zero);
    float enter = -1;
    ASSERT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    // The direction drops one unit per sqrt(2) of length, so falling 10 units takes 10 × sqrt(2).
    EXPECT_NEAR(enter, 10.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_TRUE(Near(Ray({0, 10, 0}, {0, -1, 1}).GetPoint(enter), {0, 0, 10}, 1e-4f));
    // From below the plane too: the side does not matter, only the direction.
    ASSERT_TRUE(ground.Raycast(Ray({0, -4, 0}, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
}

TEST(Plane, RaycastMissesAParallelRayWithEnterZero) {
    const Plane ground(Vector3::up, Vector3::zero);
    // Starting at 99 proves that a miss writes zero rather than leaving the variable alone.
    float enter = 99;
    EXPECT_FALSE(ground.Raycast(Ray({0, 1, 0}, Vector3::forward), enter));
    EXPECT_EQ(enter, 0.0f);
    enter = 99;
    // A ray lying within the plane is parallel too and counts as a miss.
    EXPECT_FALSE(ground.Raycast(Ray({0, 0, 0}, Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(Plane, RaycastMissesAPlaneBehindTheOriginWithEnterNegative) {
    const Plane ground(Vector3::up, Vector3::zero);
    float enter = 0;
    const Ray away({0, 3, 0}, {0, 1, 1});
    EXPECT_FALSE(ground.Raycast(away, enter));
    EXPECT_LT(enter, 0.0f);
    // The negative value is the true distance back along the line, -3 × sqrt(2), so GetPoint still
    // lands on the plane.
    EXPECT_TRUE(Near(away.GetPoint(enter), {0, 0, -3}, 1e-4f));
}

}
}
