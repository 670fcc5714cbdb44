#pragma once

#include "engine/text/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Dates as the stores keep them: text in one fixed storage culture whatever the display language,
// "M/d/yyyy h:mm:ss tt" ("12/18/2026 2:03:27 PM"; midnight is 12:00:00 AM, noon 12:00:00 PM).
// Fractions of a second are dropped, so a stored date reads back to the second.
class DateText {
public:
    static constexpr std::string_view StorageFormat = "M/d/yyyy h:mm:ss tt";

    static std::string ToStorage(DateTime date);
    // Empty text is the stores' "no date" and reads as absent quietly. Any other text must be the
    // storage form, give or take white space around it, leading zeros on the one-or-two-digit fields
    // and the case of AM/PM; text that is not (another culture's form, a 24-hour clock, a date that
    // does not exist such as 2/30/2026) reads as absent with a warning in the log, so that a timer
    // whose end cannot be read is treated as having none rather than being misread.
    static std::optional<DateTime> FromStorage(std::string_view text);
};

}
