#pragma once

#include <string>

namespace QuillmoorGames::Stallwend {

enum class TimeUnit { minutes = 0, hours = 1, days = 2 };

// A length of time with its unit (chat bans, offer segmentation).
class TimeInterval {
public:
    TimeInterval(double duration, TimeUnit unit) : Duration(duration), Unit(unit) {}

    double Duration;
    TimeUnit Unit;

    // The unit's name: "minutes", "hours" or "days".
    std::string UnitString() const;
};

}
