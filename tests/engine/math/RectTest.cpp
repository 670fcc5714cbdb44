/*
 * Checks that Rect derives its edges and centre from position and size, and how it treats points
 * and rectangles that lie on an edge.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesAndCenterFollowPositionAndSize) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_TRUE(r.center() == Vector2(25, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
}

// Half-open edges let neighbouring rectangles tile: a point on a shared edge belongs to just one.
TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect r{0, 0, 10, 5};
    struct Case { Vector2 point; bool inside; };
    const Case cases[] = {
        {{0, 0}, true},   {{5, 2.5f}, true},   {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false},  {{-0.001f, 2}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
}

TEST(Rect, OverlapsNeedsSharedAreaNotJustATouchingEdge) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    // Containment is tried from both sides, since neither rectangle's edges cross the other's.
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(r.Overlaps({0, -5, 10, 5}));
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
}

}
}
