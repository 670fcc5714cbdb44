#pragma once

#include "engine/text/DateTime.h"

#include <string>
#include <string_view>

namespace QuillmoorGames {

// A countdown to one end time on the game's clock.
class CountdownTimer {
public:
    explicit CountdownTimer(engine::DateTime endTime) : EndTime(endTime) {}

    engine::DateTime EndTime;
    std::string countdownString;

    // Parts of the time left (whole days; hours 0-23, minutes and seconds 0-59), cut toward
    // zero; zero or negative once the end has passed.
    int GetRemainingDays() const;
    int GetRemainingHours() const;
    int GetRemainingMinutes() const;
    int GetRemainingSeconds() const;

    // "2 days 3 hours 4 minutes " or "5 hours 6 minutes 7 seconds" (long), "2d 3h 4m " or
    // "6m 7s" (short); "0m 0s" once the end has passed.
    std::string GetCountdownString(bool useLongFormat);
    std::string GetCountdownStringLong() { return GetCountdownString(true); }
    std::string GetCountdownStringShort() { return GetCountdownString(false); }
    std::string GetCountdownString(std::string_view days, std::string_view hours, std::string_view mins,
                                   std::string_view secs);
};

}
