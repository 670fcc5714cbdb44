/*
 * Builds spans from amounts or clock fields, does checked arithmetic on them and prints them. Both
 * ways of building go through a count of whole milliseconds that is tested against the range
 * before it is scaled to ticks, so the scaling itself cannot overflow. Arithmetic works on the
 * ticks directly and throws std::overflow_error where the result would not fit.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

TimeSpan FromUnits(double amount, double millisecondsPerUnit, const char* what) {
    if (std::isnan(amount)) throw std::invalid_argument(std::string("TimeSpan::") + what + ": the amount is NaN");
    const double milliseconds = std::round(amount * millisecondsPerUnit);
    // The limit is 922,337,203,685,477 ms, which a double holds exactly, so an amount that passes
    // the test also fits once multiplied into ticks. An infinity fails the test and throws.
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (!(milliseconds >= -limit && milliseconds <= limit))
        throw std::overflow_error(std::string("TimeSpan::") + what + ": the amount is beyond the range of a span");
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

TimeSpan FromMillisecondTotal(std::int64_t milliseconds) {
    constexpr std::int64_t limit = INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (milliseconds > limit || milliseconds < -limit)
        throw std::overflow_error("TimeSpan: the fields add up to more than a span can hold");
    return TimeSpan(milliseconds * TimeSpan::TicksPerMillisecond);
}

}

// Widening each field to 64 bits before multiplying keeps the sum from overflowing even at the
// extremes of int, which leaves the range to FromMillisecondTotal. Mixed signs cancel out: 1 h and
// -30 min give 1,800,000 ms.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : TimeSpan(FromMillisecondTotal((std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) * 1000)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromMillisecondTotal(
          (std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) * 1000 +
          milliseconds)) {}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, 86'400'000.0, "FromDays"); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, 3'600'000.0, "FromHours"); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, 60'000.0, "FromMinutes"); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, 1000.0, "FromSeconds"); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Fractions of a millisecond are lost here too: 0.4 gives Zero and 0.5 gives 1 ms.
    return FromUnits(milliseconds, 1.0, "FromMilliseconds");
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan: the negation of MinValue does not fit");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum;
    // Signed overflow is undefined in C++, so the builtin adds and reports it instead. As +=
    // assigns only after this returns, a throw leaves its left side unchanged.
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw std::overflow_error("TimeSpan: the sum does not fit");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
        throw std::overflow_error("TimeSpan: the difference does not fit");
    return TimeSpan(difference);
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
    const std::int64_t ticks = span.Ticks();
    // Work on the magnitude as unsigned so that MinValue prints too.
    const std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);
    const std::uint64_t days = magnitude / perDay;
    const std::uint64_t seconds = magnitude % perDay / perSecond;
    // What remains below a second is counted in 100 ns ticks, hence the seven digits: 1 ms is
    // 10,000 ticks and prints as ".0010000".
    const std::uint64_t fraction = magnitude % perSecond;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%s", ticks < 0 ? "-" : "");
    if (days) length += std::snprintf(text + length, sizeof text - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(text + length, sizeof text - length, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600),
                            static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    if (fraction) std::snprintf(text + length, sizeof text - length, ".%07llu", static_cast<unsigned long long>(fraction));
    return out << text;
}

}
