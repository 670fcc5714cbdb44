/*
 * Implements a local date and time as a single tick count. Calendar fields are worked out from the
 * count on demand through the standard library's calendar, and dates built from fields go back
 * through DayNumber. Arithmetic works on the ticks and checks the range before a result is built,
 * so that the private Unchecked constructor can skip the check. No time zone is kept: once
 * FromSystemTime has converted an instant, a day is simply 24 hours.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Runtime.h"
#include "engine/device/UnbiasedClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

namespace chr = std::chrono;

// Days from 0001-01-01 to the Unix epoch, the origin of the standard library's calendar.
constexpr std::int64_t DaysBeforeEpoch =
    (chr::sys_days{chr::year{1970} / 1 / 1} - chr::sys_days{chr::year{1} / 1 / 1}).count();

// Whole days since 0001-01-01, shifted to count from the Unix epoch. The division drops the time
// of day, which is correct because ticks are not negative.
chr::year_month_day Civil(std::int64_t ticks) {
    return chr::year_month_day{chr::sys_days{chr::days{ticks / TimeSpan::TicksPerDay - DaysBeforeEpoch}}};
}

// The inverse of Civil for a whole day: 0001-01-01 gives 0 and 1970-01-01 gives DaysBeforeEpoch.
// It does not validate, so callers pass fields already known to be in range.
std::int64_t DayNumber(int year, int month, int day) {
    const chr::sys_days date{chr::year{year} / month / day};
    return date.time_since_epoch().count() + DaysBeforeEpoch;
}

void Require(bool inRange, const char* what) {
    if (!inRange) throw std::out_of_range(std::string("DateTime: ") + what);
}

}

DateTime::DateTime(std::int64_t ticks) : ticks_(ticks) {
    Require(ticks >= MinValue.ticks_ && ticks <= MaxValue.ticks_, "ticks beyond 0001-01-01..9999-12-31");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    Require(year >= 1 && year <= 9999, "year outside 1..9999");
    Require(month >= 1 && month <= 12, "month outside 1..12");
    // Relies on the two checks above, as DaysInMonth needs a valid year and month.
    Require(day >= 1 && day <= DaysInMonth(year, month), "day outside the days of its month");
    Require(hour >= 0 && hour <= 23, "hour outside 0..23");
    Require(minute >= 0 && minute <= 59, "minute outside 0..59");
    Require(second >= 0 && second <= 59, "second outside 0..59");
    Require(millisecond >= 0 && millisecond <= 999, "millisecond outside 0..999");
    ticks_ = DayNumber(year, month, day) * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::Now() {
    // The runtime's device clock is what tests set and scripted runs move with their frames.
    if (Runtime* runtime = Runtime::CurrentOrNull()) return FromSystemTime(runtime->Single<device::UnbiasedClock>().Now());
    return FromSystemTime(chr::system_clock::now());
}

DateTime DateTime::FromSystemTime(chr::system_clock::time_point instant) {
    // Rounds down rather than toward zero, so the fraction is not negative even before 1970: 0.3 s
    // before the epoch becomes second -1 plus 0.7 s.
    const auto wholeSeconds = chr::floor<chr::seconds>(instant);
    const std::time_t time = chr::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) throw std::runtime_error("DateTime: the instant has no local time");
    // The fraction in 100 ns ticks; it is added separately because the field constructor goes no
    // finer than milliseconds.
    const auto fraction = chr::duration_cast<chr::duration<std::int64_t, std::ratio<1, 10'000'000>>>(instant - wholeSeconds);
    // A leap second (tm_sec 60) is folded into the second before it.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59))
        .AddTicks(fraction.count());
}

bool DateTime::IsLeapYear(int year) {
    Require(year >= 1 && year <= 9999, "year outside 1..9999");
    return chr::year{year}.is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    Require(year >= 1 && year <= 9999, "year outside 1..9999");
    Require(month >= 1 && month <= 12, "month outside 1..12");
    const chr::year_month_day_last last{chr::year{year}, chr::month_day_last{chr::month(static_cast<unsigned>(month))}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }

// Day number 0 gives (0 + 1) % 7 = 1, which is Monday in the enum.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    // Days since January 1 of the same year, plus one so that January 1 is day 1.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DayNumber(Year(), 1, 1)) + 1;
}

// Removing the time of day cannot take the count below zero, so no range check is needed.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, Unchecked{}); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum;
    // The overflow test runs first, so the range comparisons see a valid sum even for extreme tick
    // amounts.
    Require(!__builtin_add_overflow(ticks_, ticks, &sum) && sum >= MinValue.ticks_ && sum <= MaxValue.ticks_,
            "the result is beyond 0001-01-01..9999-12-31");
    return DateTime(sum, Unchecked{});
}

DateTime DateTime::AddRoundedMilliseconds(double amount, double millisecondsPerUnit) const {
    // Rounds after scaling to milliseconds, so fractions of larger units survive: 1.5 minutes is
    // 90000 ms.
    const double milliseconds = std::round(amount * millisecondsPerUnit);
    // The whole calendar is about 3.2e14 ms; anything beyond (NaN included) cannot land in it.
    constexpr double calendar = static_cast<double>(MaxValue.ticks_ / TimeSpan::TicksPerMillisecond) + 1;
    // Must come before the cast, because converting NaN or a value too large for the integer type
    // is undefined. Within these bounds the product with TicksPerMillisecond also fits in 64 bits.
    // AddTicks then checks the actual result.
    Require(milliseconds > -calendar && milliseconds < calendar, "the amount is beyond 0001-01-01..9999-12-31");
    return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddRoundedMilliseconds(milliseconds, 1.0); }
DateTime DateTime::AddSeconds(double seconds) const { return AddRoundedMilliseconds(seconds, 1000.0); }
DateTime DateTime::AddMinutes(double minutes) const { return AddRoundedMilliseconds(minutes, 60'000.0); }
DateTime DateTime::AddHours(double hours) const { return AddRoundedMilliseconds(hours, 3'600'000.0); }
DateTime DateTime::AddDays(double days) const { return AddRoundedMilliseconds(days, 86'400'000.0); }

DateTime DateTime::AddMonths(int months) const {
    Require(months >= -120'000 && months <= 120'000, "months outside -120000..120000");
    // Counts months from a zero-based January so that year carries need no special case. January
    // 2026 plus one month is 2026 * 12 + 0 + 1 = 24313, which splits into year 2026 and remainder
    // 1, February.
    const std::int64_t monthIndex = std::int64_t{Year()} * 12 + (Month() - 1) + months;
    // Index 12 is January of year 1, and 120000 would be January of year 10000.
    Require(monthIndex >= 12 && monthIndex < 10'000 * 12, "the result is beyond 0001-01-01..9999-12-31");
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    // January 31 plus one month in 2026 takes min(31, 28) = 28. The clamp is not undone later, so
    // adding one month twice can differ from adding two.
    const int day = std::min(Day(), DaysInMonth(year, month));
    return DateTime(DayNumber(year, month, day) * TimeSpan::TicksPerDay + TimeOfDay().Ticks(), Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    // Keeps the product below within the month limit that AddMonths accepts, and free of integer
    // overflow.
    Require(years >= -10'000 && years <= 10'000, "years outside -10000..10000");
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // Checked before the negation, since the lowest 64-bit value has no positive counterpart.
    Require(span != TimeSpan::MinValue, "the result is beyond 0001-01-01..9999-12-31");
    return AddTicks(-span.Ticks());
}

std::ostream& operator<<(std::ostream& out, DateTime date) {
    char text[40];
    // The remainder within the second is padded to seven digits, so 5 ticks print as .0000005.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute(), date.Second(),
                  static_cast<long long>(date.Ticks() % TimeSpan::TicksPerSecond));
    return out << text;
}

}
