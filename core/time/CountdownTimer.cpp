/*
 * Splits the time between now and a stored end into day, hour, minute and second parts, or into
 * one text built from them. Each part getter reads the clock anew, so parts fetched one after
 * another can fall on either side of a tick. The text builder reads it once, so its parts agree
 * with each other.
 */
#include "core/time/CountdownTimer.h"

#include "core/time/TimeProvider.h"

#include <cmath>

namespace QuillmoorGames {

namespace {
engine::TimeSpan Left(engine::DateTime end) { return end - TimeProvider::Now(); }
}

int CountdownTimer::GetRemainingDays() const { return Left(EndTime).Days(); }
int CountdownTimer::GetRemainingHours() const { return Left(EndTime).Hours(); }
int CountdownTimer::GetRemainingMinutes() const { return Left(EndTime).Minutes(); }
int CountdownTimer::GetRemainingSeconds() const { return Left(EndTime).Seconds(); }

std::string CountdownTimer::GetCountdownString(bool useLongFormat) {
    return useLongFormat ? GetCountdownString(" days ", " hours ", " minutes ", " seconds")
                         : GetCountdownString("d ", "h ", "m ", "s");
}

std::string CountdownTimer::GetCountdownString(std::string_view days, std::string_view hours, std::string_view mins,
                                               std::string_view secs) {
    const engine::TimeSpan span = Left(EndTime);
    std::string text;
    if (span <= engine::TimeSpan::Zero) {
        text = "0" + std::string(mins) + "0" + std::string(secs);
    } else {
        const auto d = static_cast<long long>(std::floor(span.TotalDays()));
        const auto h = static_cast<long long>(std::floor(span.TotalHours()));
        // With 51 hours left d is 2 and Hours() is 3, so the text shows days, hours and minutes
        // and drops the seconds.
        if (d >= 1) {
            text = std::to_string(d) + std::string(days) + std::to_string(span.Hours()) + std::string(hours) +
                   std::to_string(span.Minutes()) + std::string(mins);
        } else {
            // Below one day, a zero hour is left out but zero minutes are kept: 7 seconds left
            // gives "0m 7s" in the short form.
            if (h >= 1) text = std::to_string(h) + std::string(hours);
            text += std::to_string(span.Minutes()) + std::string(mins) + std::to_string(span.Seconds()) + std::string(secs);
        }
    }
    countdownString = text;
    return text;
}

}
