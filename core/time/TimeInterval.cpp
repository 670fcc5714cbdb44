/*
 * Turns the unit into its English word, while a value cast from outside the enum, such as 7, comes
 * back as its number in text.
 */
#include "core/time/TimeInterval.h"

namespace QuillmoorGames::Stallwend {

std::string TimeInterval::UnitString() const {
    switch (Unit) {
        case TimeUnit::minutes: return "minutes";
        case TimeUnit::hours: return "hours";
        case TimeUnit::days: return "days";
    }
    return std::to_string(static_cast<int>(Unit));
}

}
