/*
 * Pins the rotation conventions and numeric limits of Quaternion: building one from Euler angles,
 * an axis, a look direction or a pair of vectors, reading those values back, and stepping or
 * blending between two. Most checks go by effect, turning a vector and comparing it through Near,
 * or use SameRotation, because a quaternion and its negation turn vectors alike. Raw components
 * are compared only where an exact result is promised. The tests share no state, and the
 * table-driven ones open a SCOPED_TRACE so that a failure names its row.
 */
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Lets quaternions be copied as raw bytes. A user-written copy constructor or destructor would
// stop the build here.
static_assert(std::is_trivially_copyable_v<Quaternion>);

TEST(Quaternion, DefaultIsTheIdentity) {
    const Quaternion q;
    EXPECT_TRUE(Near(q * Vector3(1, 2, 3), {1, 2, 3}, 0.0f));
    EXPECT_TRUE(q == Quaternion::identity);
}

// Each row turns one basis vector. In the row {90, 90, 0} applied to up, the x turn takes up to
// forward, and the y turn then takes forward to right.
TEST(Quaternion, EulerFollowsTheLeftHandedYUpConventions) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        // z turns first, then x, then y: a wrong order sends right to back here.
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{90, 90, 0}, Vector3::up, Vector3::right},
        {{-90, 0, 90}, Vector3::right, Vector3::back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.euler << " * " << c.in);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
    }
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    // Three unequal angles, none a multiple of 90, so that swapped factors or a lost sign cannot
    // cancel out. The rightmost factor acts first, which gives the order z, x, y.
    const float x = 25, y = -140, z = 70;
    const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up) * Quaternion::AngleAxis(x, Vector3::right) *
                                Quaternion::AngleAxis(z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed));
}

TEST(Quaternion, AngleAxisTurnsPositivelyFromForwardToRightAboutUp) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    // The axis need not have unit length. A zero axis names no direction and yields the identity
    // instead of a division by zero.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 7, 0}) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero) == Quaternion::identity);
    // SignedAngle agrees with the direction of a turn.
    const Vector3 from{1, 0, 2}, to{-3, 0, 1};
    // About -98.1 degrees here: the turn runs from forward-right to the left. The vectors have
    // lengths of sqrt(5) and sqrt(10), so only their directions are compared.
    const float angle = Vector3::SignedAngle(from, to, Vector3::up);
    EXPECT_TRUE(Near(Quaternion::AngleAxis(angle, Vector3::up) * from.normalized(), to.normalized()));
}

// 130 degrees is below 180, so the same angle and axis come back, not the equivalent 230 degrees
// about the opposite axis.
TEST(Quaternion, ToAngleAxisRecoversAngleAxis) {
    const Vector3 axis = Vector3(1, -2, 3).normalized();
    float angle;
    Vector3 readAxis;
    Quaternion::AngleAxis(130, axis).ToAngleAxis(angle, readAxis);
    EXPECT_NEAR(angle, 130.0f, 1e-3f);
    EXPECT_TRUE(Near(readAxis, axis));
}

// Angles are read back in [0, 360), so -30 returns as 330. At x = 90 or 270 the y and z turns
// share one axis and only their combination is defined; the expected rows put all of it in y and
// leave z at 0.
TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case { Vector3 euler; Vector3 expected; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, -30, 60}, {45, 330, 60}},
        {{-45, 200, -170}, {315, 200, 190}},
        {{89, 0, 0}, {89, 0, 0}},
        {{89.5f, 30, 20}, {89.5f, 30, 20}},
        {{271, 10, 5}, {271, 10, 5}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{-0.001f, 0, 0}, {359.999f, 0, 0}},
        {{0, 720, -360}, {0, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 250, 0}, {270, 250, 0}},
        // Past the pole the same rotation is read with x back in [-90, 90] and y, z flipped.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.euler);
        const Vector3 read = Quaternion::Euler(c.euler).eulerAngles();
        // DeltaAngle compares around the circle, so a reading of 359.999 against an expected 0
        // counts as a miss of 0.001, not of 360.
        EXPECT_NEAR(Mathf::DeltaAngle(read.x, c.expected.x), 0.0f, 2e-3f) << read;
        EXPECT_NEAR(Mathf::DeltaAngle(read.y, c.expected.y), 0.0f, 2e-3f) << read;
        EXPECT_NEAR(Mathf::DeltaAngle(read.z, c.expected.z), 0.0f, 2e-3f) << read;
    }
}

TEST(Quaternion, EulerAnglesAreInRangeAndRebuildTheRotation) {
    // 17 by 13 by 9 steps make 1989 rotations, with both poles at x = -90 and x = 90 among them.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -180; y <= 180; y += 30)
            for (float z = -180; z <= 180; z += 45) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ") read " << e);
                for (float angle : {e.x, e.y, e.z}) {
                    ASSERT_GE(angle, 0.0f);
                    // The upper bound is strict. A tiny negative angle plus 360 can round to
                    // exactly 360 in float, and that must not be returned.
                    ASSERT_LT(angle, 360.0f);
                }
                // Rotations are compared rather than angles, because an x outside [-90, 90] reads
                // back as a different but equivalent triple.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f));
            }
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirection) {
    const Vector3 directions[] = {
        {1, 2, 3}, {-4, 0.5f, -2}, Vector3::back, Vector3::right, {0, -1, 1}, Vector3::up, Vector3::down, {0, 1e-3f, -1},
    };
    // Most directions are not unit length, and {0, 1e-3f, -1} lies almost opposite forward, where
    // a plain shortest arc would be poorly defined.
    for (const Vector3& d : directions) {
        SCOPED_TRACE(d);
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized()));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Unless looking straight up or down, the right side stays level and up stays up.
        if (Mathf::Abs(d.normalized().y) < 0.999f) {
            // A level right side means no roll. The check on up then rules out the upside-down
            // solution, which has a level right side too.
            EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);
            EXPECT_GT((q * Vector3::up).y, 0.0f);
        }
    }
}

TEST(Quaternion, LookRotationMatchesEuler) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Looking down is a positive x turn: {0, -1, 1} drops 45 degrees below forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    // With left as upwards the view direction stays at forward and only the roll changes: up goes
    // to left, which is z = 90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::left), Quaternion::Euler(0, 0, 90)));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    // Looking along upwards there is no level right side: the shortest arc from forward is taken.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(-90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -3, 0}), Quaternion::Euler(90, 0, 0)));
}

// The upwards hint need not be perpendicular to the view. Its part along forward is dropped, so
// {1, 1, 0.5} leaves {1, 1, 0}, or about {0.707, 0.707, 0} at unit length.
TEST(Quaternion, LookRotationWithUpwardsBringsUpAsCloseAsItCan) {
    const Quaternion q = Quaternion::LookRotation(Vector3::forward, {1, 1, 0.5f});
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::forward));
    EXPECT_TRUE(Near(q * Vector3::up, Vector3(1, 1, 0).normalized()));
}

TEST(Quaternion, CompositionAndInverseIdentities) {
    const Quaternion a = Quaternion::Euler(30, -75, 140);
    const Quaternion b = Quaternion::AngleAxis(63, {2, 1, -1});
    const Vector3 v{0.5f, -3, 2};
    // The right factor acts first, so a * b means b and then a. For the same reason the inverse of
    // a product below multiplies the inverses in reverse order.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(a * b), Quaternion::Inverse(b) * Quaternion::Inverse(a)));
    EXPECT_FLOAT_EQ((a * v).magnitude(), v.magnitude());
}

TEST(Quaternion, EqualityTreatsNegatedQuaternionsAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree apart gives a dot product of cos(0.5 degrees), about 0.99996, so the tolerance of
    // == must be tighter than roughly 4e-5.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
}

TEST(Quaternion, AngleMeasuresTheRelativeRotationIncludingSmallOnes) {
    const Quaternion a = Quaternion::Euler(12, 34, 56);
    const Vector3 axis{-1, 3, 2};
    // At 0.01 degrees the dot product differs from 1 by about 4e-9, which float cannot hold. An
    // arc cosine of it would read 0, so small angles need another route.
    for (float degrees : {0.01f, 0.5f, 37.0f, 179.0f, 180.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(degrees, axis)), degrees, 1e-3f);
    }
    // The angle is that of the shorter way round: 360 - 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(270, axis)), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
}

TEST(Quaternion, NormalizeGivesUnitLengthAndIdentityForZero) {
    // The squared length is 30, so each component is divided by about 5.477. All zeros cannot be
    // scaled to unit length and give the identity.
    const Quaternion q = Quaternion::Normalize({1, 2, 3, 4});
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity);
    Quaternion p{0, 0, 0, 2};
    p.Normalize();
    EXPECT_EQ(p.w, 1.0f);
}

TEST(Quaternion, FromToRotationIsTheShortestArc) {
    struct Case { Vector3 from, to; };
    // Exactly opposite vectors have a zero cross product and so no unique axis; the checks accept
    // whichever perpendicular one is chosen. The last row is nearly opposite, where the cross
    // product is tiny but not zero.
    const Case cases[] = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-2, 0.5f, 1}}, {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},       {Vector3::right, Vector3::left}, {{0, 0, 2}, {0, 0, 5}},
        {{1, 1, 1}, {-1, -1, -1.0001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-4f));
        // Equal angles show that the rotation adds no twist about the target direction, which the
        // check above cannot notice.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDeltaAndLandsOnTheTarget) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 100, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 15);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 25, 0)));
    Quaternion q = from;
    int steps = 0;
    // 90 degrees in steps of 20 leaves 10 after four steps, and the fifth covers the rest. The cap
    // of 100 ends the loop if the target is never reached.
    while (!(q == to) && steps < 100) {
        q = Quaternion::RotateTowards(q, to, 20);
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    // Exact comparison: the last step must yield the target's own components, not merely a close
    // or negated quaternion.
    EXPECT_EQ(q.y, to.y);
    EXPECT_EQ(q.w, to.w);
}

TEST(Quaternion, SlerpHasConstantAngularSpeedAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-60, 100, 5);
    const float total = Quaternion::Angle(a, b);
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        const Quaternion s = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, s), t * total, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(s, b), (1 - t) * total, 1e-2f);
    }
    // Slerp clamps t to [0, 1], so 2 acts as 1 and -1 as 0. SlerpUnclamped extrapolates, taking 40
    // degrees at t = 2 to 80.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::Euler(0, 40, 0), 2),
                             Quaternion::Euler(0, 80, 0)));
    // Of b and its negation, one has a negative dot product with a. Unless a sign is flipped in
    // that case, the blend would go the long way round.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Slerp(a, b, 0.5f)));
}

// With the ends 0.001 degrees apart, the sine that slerp divides by is close to zero, so this
// input shows whether the result stays accurate.
TEST(Quaternion, SlerpOfNearlyEqualRotationsStaysUnitLength) {
    const Quaternion a = Quaternion::Euler(0, 30, 0);
    const Quaternion b = Quaternion::Euler(0, 30.001f, 0);
    const Quaternion s = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(s, Quaternion::Euler(0, 30.0005f, 0)));
}

TEST(Quaternion, LerpIsNormalisedAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion half = Quaternion::Lerp(a, b, 0.5f);
    // Before normalising, the midpoint is about (0, 0.354, 0, 0.854), with length 0.924. Halfway,
    // symmetry makes the angle exactly 45; elsewhere a lerp need not turn at constant speed.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0, 45, 0)));
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5), b));
}

}
}
