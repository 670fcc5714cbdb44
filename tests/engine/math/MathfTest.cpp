/*
 * Fixes the edge behaviour of the scalar math helpers: rounding of halves, conversion to int,
 * interpolation, wrapping, angles, tolerant comparison and spring-like smoothing. Most tests are
 * tables or single calls with exact results. The SmoothDamp tests instead simulate frames, feeding
 * the returned value and the velocity, which is passed by reference, into the next call.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

// A tie goes to the even integer: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Adding 0.5 and
// taking the floor would fail on 2.5.
TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case { float in; int round; int floor; int ceil; };
    const Case cases[] = {
        {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},   {-2.6f, -3, -3, -2}, {7.0f, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        // For -0.5 a result of -0.0 would pass as well, since the two zeros compare equal.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
}

// Casting a float outside the int range, or NaN, to int is undefined behaviour in C++, so these
// inputs need defined results of their own.
TEST(Mathf, IntConversionsSaturateAndReadNanAsZero) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    // This is the largest float below 2^31. It still fits in an int and must convert exactly
    // instead of saturating.
    EXPECT_EQ(Mathf::RoundToInt(2147483520.0f), 2147483520);
}

TEST(Mathf, LerpClampsTAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A descending range works the same way: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // Equal ends would otherwise divide 0 by 0 and give NaN.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

// The result lies in [0, length): -1 becomes 359 for a length of 360, where a plain fmod would
// keep the sign, and 3 with length 3 wraps to 0.
TEST(Mathf, RepeatWrapsNegativesIntoTheRange) {
    struct Case { float t; float length; float expected; };
    const Case cases[] = {
        {-1.0f, 360.0f, 359.0f}, {-720.0f, 360.0f, 0.0f}, {725.0f, 360.0f, 5.0f},
        {-0.25f, 1.0f, 0.75f},   {3.0f, 3.0f, 0.0f},      {2.5f, 3.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected);
    }
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    const float expected[] = {0, 1, 2, 1, 0, 1, 2};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Mathf::PingPong(static_cast<float>(i), 2.0f), expected[i]);
    }
    // The full period is twice the length. With length 2, -1 wraps to 3 in a period of 4, and 3
    // mirrors back to 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
}

// Results lie in (-180, 180], so a half turn is +180 in either direction. For 1080 to -30 the
// difference of -1110 plus three full turns is -30.
TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case { float from; float to; float expected; };
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},    {350, 10, 20},  {10, 350, -20},  {0, 180, 180},
        {180, 0, 180},  {0, 540, 180},   {-720, 30, 30}, {1080, -30, -30}, {45, 45, 0},
        {-170, 170, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.expected);
    }
}

// The result is the start plus a share of the shortest turn and is not wrapped back: from 350 to
// 10 the turn is +20, so halfway is 360 and not 0.
TEST(Mathf, LerpAngleGoesTheShortWayAcross360) {
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.25f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.75f), -5.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(-170.0f, 170.0f, 0.5f), -180.0f);
    // t is clamped to 1, which gives 350 + 20 = 370, the same direction as 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 4.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 0.5f), 45.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step moves away from the target.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
}

TEST(Mathf, MoveTowardsAngleCrosses360AndLandsOnTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 15.0f), 365.0f);
    // The step of 30 covers the remaining turn of 20, so the target comes back as given, 10. The
    // partial step above stays unwrapped at 365.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

// The allowed difference grows with the operands: 0.5 is accepted at a million, while 0.00001 is
// already too much at 1. Next to zero it shrinks so far that 1e-30 counts as different.
TEST(Mathf, ApproximatelyUsesARelativeTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

constexpr float kFrame = 1.0f / 60.0f;

TEST(MathfSmoothDamp, FollowsTheCriticallyDampedSpringWithoutOvershoot) {
    // From rest the exact solution is target + d (1 + omega t) exp(-omega t), omega = 2 / smoothTime.
    const float smoothTime = 0.3f, start = 0.0f, target = 10.0f;
    const float omega = 2.0f / smoothTime;
    float value = start, velocity = 0.0f, previous = start;
    // 600 frames are ten seconds, over thirty times the smooth time, so the value has settled by
    // the end.
    for (int frame = 1; frame <= 600; ++frame) {
        value = Mathf::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, kFrame);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, target) << "frame " << frame;
        previous = value;
        // Frame 30 is t = 0.5 s, where omega t is about 3.33 and the exact value about 8.45. The
        // check allows 1% of the distance, as the function need only approximate the exponential.
        if (frame == 30) {
            const float t = frame * kFrame;
            const float exact = target + (start - target) * (1.0f + omega * t) * std::exp(-omega * t);
            EXPECT_NEAR(value, exact, 0.01f * target);
        }
    }
    EXPECT_NEAR(value, target, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(MathfSmoothDamp, StopsOnTheTargetInsteadOfPassingIt) {
    // At this speed one frame covers about 8 units, but the target is only 1 away. The velocity
    // must drop to zero as well, or the next call would start by leaving the target.
    float velocity = 500.0f;
    const float value = Mathf::SmoothDamp(9.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, kFrame);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The mirrored case is needed because passing the target means something else when moving
    // downwards.
    velocity = -500.0f;
    EXPECT_EQ(Mathf::SmoothDamp(-9.0f, -10.0f, velocity, 0.3f, Mathf::Infinity, kFrame), -10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, RespectsMaxSpeedAndReachesIt) {
    const float maxSpeed = 2.0f;
    float value = 0.0f, velocity = 0.0f, fastest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        // Five seconds at speed 2 cover at most about 10 of the 1000 units, so the limit stays in
        // force for the whole run.
        const float next = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.5f, maxSpeed, kFrame);
        const float speed = (next - value) / kFrame;
        // The slack of 0.1% absorbs the rounding in the difference of two positions divided by a
        // short frame.
        ASSERT_LE(speed, maxSpeed * 1.001f) << "frame " << frame;
        fastest = Mathf::Max(fastest, speed);
        value = next;
    }
    // Without this lower bound, a function that never moved would pass.
    EXPECT_GT(fastest, maxSpeed * 0.95f);
}

// With a zero time step, a velocity computed as distance over time would divide by zero, so both
// value and velocity must come back untouched.
TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}
}
