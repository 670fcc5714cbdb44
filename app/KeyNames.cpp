/*
 * Checks a typed key name against a fixed table and two character ranges, and builds the player's
 * list from the same table.
 */
#include "app/KeyNames.h"

#include <array>

namespace stallwend::app {

namespace {
constexpr std::array<std::string_view, 9> kNamedKeys = {"escape", "space", "return", "backspace", "tab",
                                                       "up",     "down",  "left",   "right"};
}

bool IsKeyName(std::string_view name) {
    for (std::string_view key : kNamedKeys)
        if (name == key) return true;
    // The size test comes first, so an empty name is refused before name[0] is read.
    return name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
}

std::string KeyNamesText() {
    std::string text;
    for (std::string_view key : kNamedKeys) text.append(key).append(", ");
    return text + "a to z, 0 to 9";
}

}
