#pragma once

#include "engine/text/TimeSpan.h"

#include <compare>
#include <chrono>
#include <cstdint>
#include <iosfwd>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

// A local date and time: 100 ns ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar,
// from year 1 to year 9999. Any operation whose result would leave that range throws std::out_of_range.
class DateTime {
public:
    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    // Each field must be in its range (day within the month's days); otherwise std::out_of_range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // The current runtime's device clock (device::UnbiasedClock) in local time; outside any
    // runtime, the wall clock.
    static DateTime Now();
    // An instant of the system clock as a local date and time, to the tick.
    static DateTime FromSystemTime(std::chrono::system_clock::time_point instant);
    static DateTime Today() { return Now().Date(); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    std::int64_t Ticks() const { return ticks_; }

    DateTime AddTicks(std::int64_t ticks) const;
    // Amounts are rounded to the nearest millisecond, halves away from zero, so that a float amount
    // lands on the millisecond it stands for: AddSeconds(0.8f) adds exactly 800 ms. NaN throws
    // std::out_of_range like any amount that leaves the calendar.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // The day is kept where the target month has it, else it becomes the month's last day
    // (January 31 plus one month is February 28 or 29); the time of day is kept.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    auto operator<=>(const DateTime&) const = default;

private:
    struct Unchecked {};
    constexpr DateTime(std::int64_t ticks, Unchecked) : ticks_(ticks) {}
    DateTime AddRoundedMilliseconds(double amount, double millisecondsPerUnit) const;

    std::int64_t ticks_ = 0;
};

inline constexpr DateTime DateTime::MinValue{0, Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{3'155'378'975'999'999'999, Unchecked{}};

// ISO 8601 with all seven fraction digits ("2026-12-18T14:03:27.8000000"), for logs and test messages.
std::ostream& operator<<(std::ostream& out, DateTime date);

}
