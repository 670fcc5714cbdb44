#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::Stallwend {

// How the console reads the words of a line (what follows the prefix). A word fires when the
// text holds it (case-sensitive), unless every occurrence lies inside an occurrence of a
// longer word of the list, so "reset" stays quiet in "resettime" and "ai" in "main". Its value
// is the text with the word's own letters trimmed from both ends: digits read as the number,
// anything else (a space, another word, digits beyond an int) as 1.
class ConsoleCommandLine {
public:
    struct Fired {
        std::string word;
        int value = 1;
    };

    // The firing words in the order of the list, each with its value.
    static std::vector<Fired> Parse(std::string_view text, const std::vector<std::string>& words);
    static bool Fires(std::string_view text, std::string_view word, const std::vector<std::string>& words);
    static int ValueFor(std::string_view text, std::string_view word);
};

}
