/*
 * Turns what the tester typed after the prefix into a list of commands. The list is walked word by
 * word, each word tested against the whole text and then given a value from that same text, so
 * commands run in list order and not in typing order. Nothing is kept between calls.
 */
#include "devconsole/ConsoleCommandLine.h"

#include <charconv>

namespace QuillmoorGames::Stallwend {

namespace {

// Whether the occurrence of a word at [at, at + length) lies inside an occurrence of longer.
bool InsideOccurrence(std::string_view text, std::size_t at, std::size_t length, std::string_view longer) {
    // The earliest start from which longer still reaches the end of the word; for "ai" at 1 in
    // "main" it is clamped to 0. Hits that begin after the word cannot cover it.
    const std::size_t first = at + length > longer.size() ? at + length - longer.size() : 0;
    for (std::size_t from = text.find(longer, first); from != std::string_view::npos && from <= at;
         from = text.find(longer, from + 1))
        if (from + longer.size() >= at + length) return true;
    return false;
}

// Empty text is no number, and a sign fails too, so "-5" is read as 1.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}

std::vector<ConsoleCommandLine::Fired> ConsoleCommandLine::Parse(std::string_view text,
                                                                 const std::vector<std::string>& words) {
    std::vector<Fired> fired;
    for (const std::string& word : words)
        if (Fires(text, word, words)) fired.push_back({word, ValueFor(text, word)});
    return fired;
}

bool ConsoleCommandLine::Fires(std::string_view text, std::string_view word, const std::vector<std::string>& words) {
    // An empty word would be found at every position.
    if (word.empty()) return false;
    // One uncovered occurrence is enough: "resettime reset" fires both words.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        bool covered = false;
        for (const std::string& longer : words)
            if (longer.size() > word.size() && InsideOccurrence(text, at, word.size(), longer)) {
                covered = true;
                break;
            }
        if (!covered) return true;
    }
    return false;
}

int ConsoleCommandLine::ValueFor(std::string_view text, std::string_view word) {
    // The word serves as a set of letters here. With "food", "food25" leaves "25", while
    // "food5gems" leaves "5gems" and gives 1.
    const std::size_t first = text.find_first_not_of(word);
    if (first == std::string_view::npos) return 1;
    const std::size_t last = text.find_last_not_of(word);
    const std::string_view rest = text.substr(first, last - first + 1);
    if (!AllDigits(rest)) return 1;
    int value = 0;
    // Digits beyond an int's range are no number the console can use.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) return 1;
    return value;
}

}
