/*
 * Pins the geometry of Vector3 in a left-handed frame, together with its tolerances and its
 * results for zero-length input. The first group checks single calls against values worked out by
 * hand, with a Near tolerance of 0 where the result must be exact. The SmoothDamp group instead
 * runs a simulation, feeding each position and velocity into the next frame and checking limits
 * along the way. Slerp comes last, including inputs that define no plane to turn in.
 */
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace engine {
namespace {

using mathtest::Near;

static_assert(std::is_trivially_copyable_v<Vector3>);
// Evaluating this in a static_assert fails to build if Cross or the basis constants stop being
// constexpr.
static_assert(Vector3::Cross(Vector3::right, Vector3::up).z == 1.0f, "Cross must be usable at compile time");

TEST(Vector3, CrossFollowsTheLeftHandedFrame) {
    struct Case { Vector3 a, b, expected; };
    const Case cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::back},
        {{2, 0, 0}, {0, 3, 0}, {0, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " x " << c.b);
        EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected, 0.0f));
    }
}

TEST(Vector3, EqualityToleratesDifferencesBelowOneHundredThousandth) {
    const Vector3 p{1, 2, 3};
    EXPECT_TRUE(p == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(p == Vector3(1, 2, 3.00002f));
    // Two differences of about 1e-5 add up to a distance of about 1.41e-5, which is past the
    // limit.
    EXPECT_TRUE(p != Vector3(1.00001f, 2.00001f, 3));
    EXPECT_FALSE(p == -p);
}

TEST(Vector3, NormalizedGivesUnitLengthOrZeroForATinyVector) {
    EXPECT_FLOAT_EQ(Vector3(3, -4, 12).normalized().magnitude(), 1.0f);
    EXPECT_TRUE(Near(Vector3(0, 0, -7).normalized(), Vector3::back, 0.0f));
    // A vector this short has no dependable direction, so it becomes zero rather than being scaled
    // up a million times.
    EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero, 0.0f));
    Vector3 v{0, 5, 0};
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::up, 0.0f));
}

TEST(Vector3, AngleIsUnsignedAndExactNearZeroAndStraight) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3(5, 0, 0)), 45.0f);
    // A zero vector has no direction; the result is 0, not the NaN that dividing by its length
    // would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // The cosine here is about 0.99995, where one float step moves the arc cosine by roughly 3e-4
    // degrees. The tolerance of 1e-4 therefore asks for a more accurate method.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 0.01f, 0)), 0.572939f, 1e-4f);
}

TEST(Vector3, SignedAngleIsPositiveForATurnFromForwardToRightAboutUp) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // Reversing the axis reverses the sign. In the next check forward to up is negative about
    // right, matching a positive x turn that tips forward down.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::up, Vector3::right), -90.0f);
}

TEST(Vector3, ProjectAndProjectOnPlaneSplitAVector) {
    const Vector3 v{3, 4, 5};
    // Deliberately not unit length: the dot product 8 must be divided by the squared length 4,
    // giving 2 * {0, 2, 0} = {0, 4, 0}.
    const Vector3 normal{0, 2, 0};
    EXPECT_TRUE(Near(Vector3::Project(v, normal), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, normal), {3, 0, 5}));
    // With a zero normal the projection is zero and the plane part is all of v, so the two parts
    // still add up to v.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero, 0.0f));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero), v, 0.0f));
}

TEST(Vector3, ReflectMirrorsAboutTheNormal) {
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Reflect({2, 3, -4}, Vector3::forward), {2, 3, 4}));
}

TEST(Vector3, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    // A vector of length 0.5 is under the limit and must come back unchanged, without rounding
    // from a needless rescale.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2.5f), {0.3f, 0.4f, 0}, 0.0f));
}

TEST(Vector3, LerpClampsTAndLerpUnclampedExtrapolates) {
    const Vector3 a{0, 0, 0}, b{2, 4, -6};
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {1, 2, -3}));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, -1.0f), {-2, -4, 6}));
}

TEST(Vector3, MoveTowardsStepsByTheDeltaAndLandsExactlyOnTheTarget) {
    const Vector3 target{3, 4, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, 2.5f), {1.5f, 2, 0}));
    const Vector3 last = Vector3::MoveTowards({2.9f, 3.9f, 0}, target, 2.5f);
    // Exact equality lets callers detect arrival by comparing positions. About 0.14 remained, less
    // than the step.
    EXPECT_EQ(last.x, target.x);
    EXPECT_EQ(last.y, target.y);
    // A negative delta moves away from the target: 5 units backwards along {3, 4, 0}.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, target, -5.0f), {-3, -4, 0}));
}

constexpr float kDampStep = 1.0f / 60.0f;

TEST(Vector3SmoothDamp, ConvergesAlongTheLineWithoutOvershoot) {
    const Vector3 start{0, 0, 0}, target{3, -4, 12};
    const Vector3 direction = (target - start).normalized();
    Vector3 value = start, velocity;
    float previousAlong = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        value = Vector3::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, kDampStep);
        const float along = Vector3::Dot(value - start, direction);
        // Progress may pause but never reverse, and 13, the length of {3, -4, 12}, is the whole
        // distance. The check after these bounds sideways drift off the line.
        ASSERT_GE(along, previousAlong) << "frame " << frame;
        ASSERT_LE(along, 13.0f) << "frame " << frame;
        ASSERT_LT(Vector3::ProjectOnPlane(value - start, direction).magnitude(), 1e-4f);
        previousAlong = along;
    }
    EXPECT_TRUE(Near(value, target, 1e-4f));
}

TEST(Vector3SmoothDamp, CapsTheSpeedOfTheWholeVector) {
    const float maxSpeed = 3.0f;
    Vector3 value, velocity;
    float fastest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        // The target is about 866 units away and 400 frames at speed 3 cover at most 20, so the
        // cap stays in force throughout. Capping each axis separately would allow 3 * sqrt(3),
        // about 5.2.
        const Vector3 next = Vector3::SmoothDamp(value, {500, 500, 500}, velocity, 0.4f, maxSpeed, kDampStep);
        const float speed = Vector3::Distance(next, value) / kDampStep;
        ASSERT_LE(speed, maxSpeed * 1.001f) << "frame " << frame;
        fastest = Mathf::Max(fastest, speed);
        value = next;
    }
    // Guards against passing trivially with a vector that barely moves.
    EXPECT_GT(fastest, maxSpeed * 0.95f);
}

TEST(Vector3SmoothDamp, StopsOnTheTargetInsteadOfPassingIt) {
    // At speed 400 one frame covers about 6.7 units while only 1 remains. The velocity must be
    // cleared as well, or the next frame would carry the value past the target.
    Vector3 velocity{0, 0, 400};
    const Vector3 value = Vector3::SmoothDamp({0, 0, 9}, {0, 0, 10}, velocity, 0.3f, Mathf::Infinity, kDampStep);
    EXPECT_TRUE(Near(value, {0, 0, 10}, 0.0f));
    EXPECT_TRUE(Near(velocity, Vector3::zero, 0.0f));
}

TEST(Vector3, SlerpTurnsThroughTheAngleAndBlendsTheLengths) {
    struct Case { Vector3 a, b; float t; Vector3 expected; };
    // The sine and cosine of 45 degrees, halfway through a right-angle turn. Lengths blend
    // separately: 2 and 4 give 3.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {Vector3::right, Vector3::forward, 0.5f, {h, 0, h}},
        {Vector3::right * 2, Vector3::forward * 4, 0.5f, Vector3(h, 0, h) * 3},
        {Vector3::right, Vector3::forward, 2.0f, Vector3::forward},  // t is clamped
        {Vector3::up * 3, Vector3::up * 5, 0.5f, Vector3::up * 4},   // one direction: only the length
        {Vector3::zero, Vector3::up * 2, 0.25f, Vector3::up * 0.5f}, // a zero vector: a straight line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " to " << c.b << " by " << c.t);
        EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << Vector3::Slerp(c.a, c.b, c.t);
    }
    const Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f) << "opposite vectors turn about a perpendicular axis";
    // Opposite vectors leave the turning axis open, so only the length and the right angle are
    // checked, not a particular direction.
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
}

}
}
