#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// How numbers are written for the player in one display culture. Separators and signs are UTF-8
// text: several cultures group with a (narrow) no-break space, and Swedish writes minus as U+2212.
struct Culture {
    std::string name;
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string negativeSign;

    // The default display culture.
    static const Culture& EnUS();
    // The cultures of the game's display languages, en-US first.
    static std::span<const Culture> Known();
    // A known culture by its name ("de-DE", any case, '-' or '_'), else the first one of the same
    // language ("de", "de-AT" -> de-DE); none when the language is unknown.
    static std::optional<Culture> Find(std::string_view nameOrLanguage);
};

}
