/*
 * Checks the ray tests for plain shapes and for terrain data directly, without a runtime or game
 * objects. Known rays are cast at a sphere, a box, a capsule and an even slope, and the distances
 * and normals are compared with values worked out by hand. Misses get as much attention: rays that
 * start inside, point away, pass beside or stop short must report none.
 */
#include "engine/physics/RayGeometry.h"
#include "engine/physics/TerrainData.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using physics::RayGeometry;
using physics::ShapeHit;

constexpr float kFar = 1000;

TEST(RayGeometry, ShapesAreHitWhereTheRayEntersThem) {
    // The first word of the name picks the shape in the loop below, so a new row must begin with
    // sphere or box; anything else is tested as a capsule.
    struct Case {
        const char* name;
        Ray ray;
        bool hits;
        float distance;
        Vector3 normal;
    } cases[] = {
        {"sphere front", Ray({0, 0, -10}, {0, 0, 1}), true, 9, {0, 0, -1}},
        {"box front", Ray({0, 0, -10}, {0, 0, 1}), true, 9, {0, 0, -1}},
        {"box top", Ray({0.2f, 10, 0.3f}, {0, -1, 0}), true, 9, {0, 1, 0}},
        {"capsule side", Ray({-10, 0, 0}, {1, 0, 0}), true, 9.5f, {-1, 0, 0}},
        {"capsule cap", Ray({0, 10, 0}, {0, -1, 0}), true, 9, {0, 1, 0}},
        {"capsule miss", Ray({-10, 0, 0.6f}, {1, 0, 0}), false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeHit hit;
        const std::string name = c.name;
        bool got;
        if (name.starts_with("sphere")) got = RayGeometry::Sphere(c.ray, {0, 0, 0}, 1, kFar, hit);
        else if (name.starts_with("box")) got = RayGeometry::Box(c.ray, {0, 0, 0}, {2, 2, 2}, kFar, hit);
        else got = RayGeometry::Capsule(c.ray, {0, 0, 0}, 0.5f, 2, 1, kFar, hit);
        ASSERT_EQ(got, c.hits);
        // After a miss there is no distance or normal to compare.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

TEST(RayGeometry, NoHitFromInsideBeyondTheDistanceOrBehind) {
    ShapeHit hit;
    EXPECT_FALSE(RayGeometry::Sphere(Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 0}, 1, kFar, hit));
    EXPECT_FALSE(RayGeometry::Box(Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 0}, {2, 2, 2}, kFar, hit));
    EXPECT_FALSE(RayGeometry::Capsule(Ray({0, 0.4f, 0}, {0, 0, 1}), {0, 0, 0}, 0.5f, 2, 1, kFar, hit));
    // The sphere's near side is 9 away, just beyond the reach of 8.9.
    EXPECT_FALSE(RayGeometry::Sphere(Ray({0, 0, -10}, {0, 0, 1}), {0, 0, 0}, 1, 8.9f, hit));
    EXPECT_FALSE(RayGeometry::Box(Ray({0, 0, 10}, {0, 0, 1}), {0, 0, 0}, {2, 2, 2}, kFar, hit));
    EXPECT_FALSE(RayGeometry::Box(Ray({5, 0, -10}, {0, 0, 1}), {0, 0, 0}, {2, 2, 2}, kFar, hit));
}

// Along x the samples go from 0 to 1.
TerrainData Slope() {
    // Rises 10 units over 100 along x: height = x / 10.
    TerrainData t(11, {100, 10, 100});
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x) t.SetHeightSample(x, z, x / 10.0f);
    return t;
}

TEST(TerrainData, HeightsAndNormalsInterpolateBetweenSamples) {
    TerrainData t = Slope();
    // Arguments are fractions of the field: 0.25 of 100 units is x = 25, so the height is 2.5.
    EXPECT_NEAR(t.GetInterpolatedHeight(0.25f, 0.5f), 2.5f, 1e-4f);
    EXPECT_NEAR(t.GetInterpolatedHeight(2.0f, 0.5f), 10, 1e-4f); // clamped to the field
    EXPECT_EQ(t.GetInterpolatedNormal(0.5f, 0.5f), Vector3(-0.1f, 1, 0).normalized());
    TerrainData flat(5, {10, 1, 10});
    EXPECT_EQ(flat.GetInterpolatedNormal(0.3f, 0.7f), Vector3::up);
    // A field of 5 by 5 needs 25 values, so three are refused.
    EXPECT_FALSE(flat.SetHeights({1, 2, 3}));
}

TEST(TerrainData, RaycastMeetsTheSurfaceFromAbove) {
    TerrainData t = Slope();
    float distance;
    Vector3 normal;
    ASSERT_TRUE(t.Raycast(Ray({50, 100, 50}, {0, -1, 0}), 1000, distance, normal));
    // The surface at x = 50 is 5 high, so a ray from 100 travels 95; the reach of 90 in the next
    // check falls short.
    EXPECT_NEAR(distance, 95, 1e-3f);
    EXPECT_EQ(normal, Vector3(-0.1f, 1, 0).normalized());
    EXPECT_FALSE(t.Raycast(Ray({50, 100, 50}, {0, -1, 0}), 90, distance, normal));
    EXPECT_FALSE(t.Raycast(Ray({150, 100, 50}, {0, -1, 0}), 1000, distance, normal)); // beside the field
    EXPECT_FALSE(t.Raycast(Ray({50, 1, 50}, {0, -1, 0}), 1000, distance, normal));    // from underneath
    ASSERT_TRUE(t.Raycast(Ray({0, 8, 50}, {1, 0, 0}), 1000, distance, normal));      // runs into the slope
    // Level at y = 8, the ray meets the slope where x / 10 = 8.
    EXPECT_NEAR(distance, 80, 1e-3f);
}

}
}
