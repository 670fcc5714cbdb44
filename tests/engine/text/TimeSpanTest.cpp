/*
 * Checks TimeSpan as a signed count of ticks: how it splits into parts, converts to totals, takes
 * float amounts, computes and prints. Table rows build their spans up front, and the loops compare
 * parts, ticks or printed text. Amounts that do not fit are expected to throw, not to wrap or
 * clamp.
 */
#include "engine/text/TimeSpan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

struct ComponentCase {
    const char* what;
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
};

TEST(TimeSpan, ComponentsAreCutTowardZeroAndCarryTheSign) {
    // Division cuts toward zero, so minus 90 s is -1 min and -30 s, not -2 min and +30 s. The
    // fields are summed before they are split: 1 h and -30 min give 30 min. In the last row the
    // ticks below a millisecond are dropped, not rounded up to a full second.
    const ComponentCase cases[] = {
        {"25 h", TimeSpan(25, 0, 0), 1, 1, 0, 0, 0},
        {"minus 1 h 30 min", -TimeSpan(1, 30, 0), 0, -1, -30, 0, 0},
        {"minus 90 s", TimeSpan::FromSeconds(-90), 0, 0, -1, -30, 0},
        {"minus 1.5 days", TimeSpan::FromDays(-1.5), -1, -12, 0, 0, 0},
        {"all fields negative", TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5},
        {"mixed signs add up", TimeSpan(0, 1, -30, 0), 0, 0, 30, 0, 0},
        {"one tick short of a second", TimeSpan(-(TimeSpan::TicksPerSecond - 1)), 0, 0, 0, 0, -999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpan, TotalsKeepTheFraction) {
    // Four arguments start with the days, so this is minus 1 h 30 min.
    const TimeSpan span = -TimeSpan(0, 1, 30, 0);
    EXPECT_DOUBLE_EQ(span.TotalHours(), -1.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), -90.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), -1.5 / 24);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 250).TotalSeconds(), 1.25);
    EXPECT_DOUBLE_EQ(TimeSpan(TimeSpan::TicksPerMillisecond / 2).TotalMilliseconds(), 0.5);
}

TEST(TimeSpan, FloatAmountsLandOnTheirMillisecond) {
    struct Case {
        const char* what;
        TimeSpan span;
        std::int64_t milliseconds;
    } const cases[] = {
        {"0.8f s", TimeSpan::FromSeconds(0.8f), 800},
        {"1/3f min", TimeSpan::FromMinutes(1.0f / 3), 20'000},
        {"0.1f h", TimeSpan::FromHours(0.1f), 360'000},
        {"0.5f days", TimeSpan::FromDays(0.5f), 43'200'000},
        {"1/60f s (a frame)", TimeSpan::FromSeconds(1.0f / 60), 17},
        {"half a ms rounds away from zero", TimeSpan::FromMilliseconds(1.5), 2},
        {"negative half a ms too", TimeSpan::FromMilliseconds(-1.5), -2},
        {"below half a ms", TimeSpan::FromMilliseconds(0.49), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing ticks, not Milliseconds(), also catches stray ticks below a millisecond.
        EXPECT_EQ(c.span.Ticks(), c.milliseconds * TimeSpan::TicksPerMillisecond);
    }
}

TEST(TimeSpan, OutOfRangeAndNaNThrow) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(-HUGE_VAL), std::overflow_error);
    EXPECT_THROW(TimeSpan(INT_MAX, 0, 0, 0), std::overflow_error);
    // The range reaches one tick further down than up, so MinValue has no positive counterpart,
    // and both negation and Duration() must throw.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
}

TEST(TimeSpan, ArithmeticAndComparison) {
    const TimeSpan hour(1, 0, 0);
    const TimeSpan halfHour(0, 30, 0);
    EXPECT_EQ(hour - halfHour, halfHour);
    EXPECT_EQ(halfHour - hour, -halfHour);
    EXPECT_EQ((halfHour - hour).Duration(), halfHour);
    EXPECT_LT(-hour, TimeSpan::Zero);
    EXPECT_GT(hour, halfHour);
    TimeSpan sum = halfHour;
    sum += halfHour;
    EXPECT_EQ(sum, hour);
}

TEST(TimeSpan, PrintsDaysClockAndFraction) {
    // Days and the seven-digit fraction show when they are not zero; 5 ms prints as 0050000.
    // MinValue must print although it cannot be negated, so its magnitude has to be found another
    // way.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {-TimeSpan(0, 0, 0, 9), "-00:00:09"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, text] : cases) {
        std::ostringstream out;
        out << span;
        EXPECT_EQ(out.str(), text);
    }
}

}
}
