/*
 * Pins down the geometry of an axis-aligned box: its derived corners, containment, growth,
 * overlap, nearest point and ray entry. Nearly all checks use one constant box that is off centre
 * in y and longest in z, so mixed-up axes change the results. Faces count as part of the box
 * throughout, for points, touching boxes and grazing rays.
 */
#include "engine/math/Bounds.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using mathtest::Near;

const Bounds kBox({0, 1, 0}, {2, 2, 4});  // x -1..1, y 0..2, z -2..2

TEST(Bounds, MinMaxSizeAndExtentsDescribeTheSameBox) {
    EXPECT_TRUE(Near(kBox.min(), {-1, 0, -2}, 0.0f));
    EXPECT_TRUE(Near(kBox.max(), {1, 2, 2}, 0.0f));
    // The constructor takes the full size, while extents holds half of it: size (2, 2, 4) gives
    // (1, 1, 2).
    EXPECT_TRUE(Near(kBox.extents, {1, 1, 2}, 0.0f));
    EXPECT_EQ(Bounds::FromMinMax({-1, 0, -2}, {1, 2, 2}), kBox);
}

TEST(Bounds, ContainsIncludesTheFaces) {
    EXPECT_TRUE(kBox.Contains({0, 1, 0}));
    // A corner lies on three faces at once.
    EXPECT_TRUE(kBox.Contains({1, 2, -2}));
    EXPECT_FALSE(kBox.Contains({1.001f, 1, 0}));
    EXPECT_FALSE(kBox.Contains({0, -0.001f, 0}));
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds b = kBox;
    b.Encapsulate(Vector3(3, -1, 0));
    EXPECT_TRUE(Near(b.min(), {-1, -1, -2}));
    EXPECT_TRUE(Near(b.max(), {3, 2, 2}));
    // Centre z 10 with size 1 ends at 10.5, which moves only the far z face; x and y already cover
    // the added box.
    b.Encapsulate(Bounds({0, 0, 10}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.max(), {3, 2, 10.5f}));
    const Bounds before = b;
    b.Encapsulate(Vector3(0, 0, 0));
    EXPECT_EQ(b, before);
}

TEST(Bounds, IntersectsCountsTouchingFaces) {
    // Centre x 2 with size 2 starts at x = 1, exactly on the face of kBox; 2.01 below leaves a gap
    // of 0.01.
    EXPECT_TRUE(kBox.Intersects(Bounds({2, 1, 0}, {2, 2, 2})));
    // A box wholly inside overlaps although no faces cross.
    EXPECT_TRUE(kBox.Intersects(Bounds({0, 1, 0}, {0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(kBox.Intersects(Bounds({2.01f, 1, 0}, {2, 2, 2})));
    EXPECT_FALSE(kBox.Intersects(Bounds({0, 5, 0}, {1, 1, 1})));
}

TEST(Bounds, ClosestPointClampsOntoTheBox) {
    EXPECT_TRUE(Near(kBox.ClosestPoint({5, 1, -9}), {1, 1, -2}, 0.0f));
    EXPECT_TRUE(Near(kBox.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f}, 0.0f));
    // The nearest point is (1, 2, 0), so the offsets are 3 and 4 and the squared distance is 25.
    EXPECT_FLOAT_EQ(kBox.SqrDistance({4, 6, 0}), 9.0f + 16.0f);
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    // Distances are in world units even for directions that are not unit length. The diagonal from
    // (-4, 4, 0) reaches x = -1 after 3 steps of (1, -1, 0), each sqrt(2) long.
    struct Case { Vector3 origin, direction; bool hit; float distance; };
    const Case cases[] = {
        {{0, 1, -10}, Vector3::forward, true, 8},
        {{-5, 1, 0}, Vector3::right, true, 4},
        {{0, 10, 0}, Vector3::down, true, 8},
        {{-4, 4, 0}, {1, -1, 0}, true, 3 * std::sqrt(2.0f)},
        {{0, 1, -10}, Vector3::back, false, 0},      // box behind
        {{0, 3, -10}, Vector3::forward, false, 0},   // parallel, above
        {{0, 2, -10}, Vector3::forward, true, 8},    // grazes the top face
        {{-5, 5, 0}, {1, -0.1f, 0}, false, 0},       // passes over
        {{0, 1, 0}, Vector3::forward, true, -2},     // from inside: negative, back to the entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.origin << " along " << c.direction);
        float distance = 123;
        EXPECT_EQ(kBox.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        EXPECT_EQ(kBox.IntersectRay(Ray(c.origin, c.direction)), c.hit);
        // The distance is compared on hits only; its value after a miss is left open here.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

}
}
