/*
 * Checks the calendar arithmetic of DateTime and its reading of the current time. Dates are built
 * from fields or ticks, moved by amounts or spans and compared with hand-worked results, and
 * whatever leaves the years 1 to 9999 must throw std::out_of_range. The tests of Now pin the
 * process's time zone with TimeZoneGuard first, because the result is local time. Now takes its
 * time from the UnbiasedClock of the current Runtime, or from the system clock when no runtime is
 * in scope.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Runtime.h"
#include "engine/device/UnbiasedClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(DateTime, FieldsReadBackAsBuilt) {
    const DateTime date(2026, 12, 18, 14, 3, 27, 800);
    EXPECT_EQ(date.Year(), 2026);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 18);
    EXPECT_EQ(date.Hour(), 14);
    EXPECT_EQ(date.Minute(), 3);
    EXPECT_EQ(date.Second(), 27);
    EXPECT_EQ(date.Millisecond(), 800);
    EXPECT_EQ(date.Date(), DateTime(2026, 12, 18));
    EXPECT_EQ(date.TimeOfDay(), TimeSpan(0, 14, 3, 27, 800));
    // Ticks hold the complete value, so a date can be rebuilt from them without loss.
    EXPECT_EQ(DateTime(date.Ticks()), date);
}

TEST(DateTime, DayOfWeekAndDayOfYearOfKnownDates) {
    struct Case {
        DateTime date;
        DayOfWeek weekday;
        int dayOfYear;
    } const cases[] = {
        {DateTime::MinValue, DayOfWeek::Monday, 1},
        {DateTime(1900, 3, 1), DayOfWeek::Thursday, 60},
        {DateTime(1970, 1, 1), DayOfWeek::Thursday, 1},
        {DateTime(2000, 2, 29), DayOfWeek::Tuesday, 60},
        {DateTime(2024, 12, 31, 23, 59, 59), DayOfWeek::Tuesday, 366},
        {DateTime(2026, 12, 18), DayOfWeek::Friday, 352},
        {DateTime::MaxValue, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.date));
        EXPECT_EQ(c.date.DayOfWeek(), c.weekday);
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTime, FieldsOutsideTheirRangeThrow) {
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
    // Years divisible by 100 are leap years only if 400 divides them too, so 1900 is refused while
    // 2000 above is accepted.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A tick count must lie between 0 and MaxValue.Ticks(). These two are one step outside at
    // either end.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxValue.Ticks() + 1), std::out_of_range);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2026, 0), std::out_of_range);
}

TEST(DateTime, FloatAmountsAddWholeMilliseconds) {
    const DateTime start(2026, 12, 18, 14, 3, 27);
    struct Case {
        const char* what;
        DateTime result;
        // Amounts are rounded to the nearest millisecond, with halves going away from zero: 1/60 s
        // is 16.67 ms and becomes 17, and -0.5 ms becomes -1. This also removes float noise, so
        // 0.1f hours is exactly 6 minutes. AddTicks is exempt and adds single ticks.
        TimeSpan added;
    } const cases[] = {
        {"AddSeconds(0.8f)", start.AddSeconds(0.8f), TimeSpan(0, 0, 0, 0, 800)},
        {"AddSeconds(1/60f), one frame", start.AddSeconds(1.0f / 60), TimeSpan(0, 0, 0, 0, 17)},
        {"AddSeconds(-0.0005) away from zero", start.AddSeconds(-0.0005), -TimeSpan(0, 0, 0, 0, 1)},
        {"AddMilliseconds(0.4)", start.AddMilliseconds(0.4), TimeSpan::Zero},
        {"AddMinutes(1/3f)", start.AddMinutes(1.0f / 3), TimeSpan(0, 0, 20)},
        {"AddHours(-2.5f)", start.AddHours(-2.5f), -TimeSpan(2, 30, 0)},
        {"AddHours(0.1f)", start.AddHours(0.1f), TimeSpan(0, 6, 0)},
        {"AddDays(1.5f)", start.AddDays(1.5f), TimeSpan(1, 12, 0, 0)},
        {"AddTicks keeps every tick", start.AddTicks(1), TimeSpan(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result - start, c.added);
    }
}

TEST(DateTime, LeavingTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue + TimeSpan::MaxValue, std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue - TimeSpan::MinValue, std::out_of_range);
    // Far more than a 64-bit tick count can hold. The range has to be checked before the
    // conversion, as casting such a double to an integer is undefined in C++.
    EXPECT_THROW(DateTime::MinValue.AddDays(1e300), std::out_of_range);
    // Not-a-number compares false with both limits, so a check for "too small or too large" alone
    // would miss it.
    EXPECT_THROW(DateTime::MinValue.AddDays(std::nan("")), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1).AddYears(8000), std::out_of_range);
}

TEST(DateTime, AddMonthsKeepsTheDayOrTakesTheMonthsLast) {
    const TimeSpan time(9, 15, 0);
    struct Case {
        DateTime from;
        int months;
        // If the target month is too short, its last day is taken. For -25 months from 31 May
        // 2026, two years and one month back is April 2024, which gives the 30th.
        DateTime to;
    } const cases[] = {
        {DateTime(2026, 1, 31), 1, DateTime(2026, 2, 28)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2026, 3, 31), -1, DateTime(2026, 2, 28)},
        {DateTime(2026, 8, 31), 1, DateTime(2026, 9, 30)},
        {DateTime(2026, 12, 15), 1, DateTime(2027, 1, 15)},
        {DateTime(2027, 1, 15), -1, DateTime(2026, 12, 15)},
        {DateTime(2026, 5, 31), -25, DateTime(2024, 4, 30)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 2, 29), 48, DateTime(2028, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " + " + std::to_string(c.months) + " months");
        // The time of day is added on both sides to show that shifting months leaves it untouched.
        EXPECT_EQ((c.from + time).AddMonths(c.months), c.to + time);
    }
    // Years follow the same rule as months: 29 February falls back to the 28th unless the target
    // year is a leap year.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
}

TEST(DateTime, DifferencesAndSpansAgree) {
    const DateTime later(2026, 12, 18, 14, 3, 27, 800);
    const DateTime earlier(2026, 12, 17, 12, 0, 0);
    const TimeSpan gap = later - earlier;
    // From noon on the 17th to 14:03:27.800 on the 18th is one day, 2 h, 3 min and 27.8 s.
    EXPECT_EQ(gap, TimeSpan(1, 2, 3, 27, 800));
    EXPECT_EQ(earlier - later, -gap);
    EXPECT_EQ(earlier + gap, later);
    EXPECT_EQ(later - gap, earlier);
    EXPECT_LT(earlier, later);
    DateTime moved = earlier;
    moved += gap;
    EXPECT_EQ(moved, later);
    // MinValue is tick 0, so the widest gap equals the ticks of MaxValue.
    EXPECT_EQ((DateTime::MaxValue - DateTime::MinValue).Ticks(), DateTime::MaxValue.Ticks());
    // New Year's Eve to New Year crosses the month and the year.
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));
}

// Sets the process's time zone for one test and puts the previous one back.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) {
        // The text is copied because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* previous = std::getenv("TZ")) previous_ = previous;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value. The setting is process-wide, so no other
        // thread should be working with local time meanwhile.
        tzset();
    }
    ~TimeZoneGuard() {
        // A variable that did not exist is removed again and not set to empty, which would be a
        // different state.
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

DateTime FromSystemClock(std::chrono::system_clock::time_point point, TimeSpan offset) {
    // One tick is 100 ns, a ten-millionth of a second. The clock counts from 1 January 1970 UTC,
    // hence the base date below, and the offset then turns UTC into local time.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        point.time_since_epoch());
    return DateTime(1970, 1, 1) + TimeSpan(ticks.count()) + offset;
}

TEST(DateTime, NowIsTheDeviceClockInLocalTime) {
    // POSIX zones count west of Greenwich as positive: "STW-05:30" is 5 h 30 min ahead of UTC.
    const std::pair<const char*, TimeSpan> zones[] = {
        {"UTC0", TimeSpan::Zero},
        {"STW-05:30", TimeSpan(5, 30, 0)},
        {"STW10", -TimeSpan(10, 0, 0)},
    };
    for (const auto& [zone, offset] : zones) {
        SCOPED_TRACE(zone);
        TimeZoneGuard guard(zone);
        // The exact moment can't be known, so Now is bracketed by two clock readings. Cutting
        // these to whole ticks doesn't change their order, so both bounds remain valid.
        const auto before = std::chrono::system_clock::now();
        const DateTime now = DateTime::Now();
        const auto after = std::chrono::system_clock::now();
        EXPECT_GE(now, FromSystemClock(before, offset));
        EXPECT_LE(now, FromSystemClock(after, offset));
        EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero);
    }
}

TEST(DateTime, NowReadsTheCurrentRuntimesDeviceClock) {
    using namespace std::chrono_literals;
    // With zone UTC, local time equals the time the sources return, so the expected values need no
    // offset.
    TimeZoneGuard guard("UTC0");
    const auto noon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + 12h;
    // Shared by both runtimes and captured by reference, so moving it advances both clocks. It is
    // declared before them and therefore outlives the lambdas they hold.
    std::chrono::steady_clock::time_point monotonic{};
    Runtime a;
    Runtime b;
    a.Single<device::UnbiasedClock>().SetSources([&] { return noon; }, [&] { return monotonic; });
    b.Single<device::UnbiasedClock>().SetSources([&] { return noon + 24h; }, [&] { return monotonic; });
    {
        Runtime::Scope scope(a);
        EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 18, 12));
        // The wall source stays at noon and just the monotonic one moves. The expected 12:01:30
        // shows that the clock adds elapsed monotonic time and doesn't simply repeat the wall
        // source.
        monotonic += 90s;
        EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 18, 12, 1, 30));
        EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 18));
    }
    {
        Runtime::Scope scope(b);
        // The day differs because b has its own wall source. The 90 s that passed while a was
        // current count here too, although this is the first reading from b.
        EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 19, 12, 1, 30));
    }
    // Outside every runtime it is the wall clock again.
    const auto before = std::chrono::system_clock::now();
    const DateTime now = DateTime::Now();
    EXPECT_GE(now, FromSystemClock(before, TimeSpan::Zero));
    EXPECT_LE(now, FromSystemClock(std::chrono::system_clock::now(), TimeSpan::Zero));
}

}
}
