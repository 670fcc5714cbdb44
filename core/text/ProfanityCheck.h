#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The tests that every text a player writes for others passes: chat lines, room names,
// player and horse names. Each answers true when the text, lower-cased, contains an entry
// of its list anywhere (no word boundaries); each caller decides what a catch costs.
class ProfanityCheck {
public:
    // Every run of white space becomes one blank; nothing is trimmed.
    static std::string ReplaceWhitespace(std::string_view text);
    // Special characters and mild words: refused without punishment.
    static bool CheckForProfanity_Forgiven(std::string_view text);
    // Explicit words: refused and punished.
    static bool CheckForProfanityHeavy(std::string_view text);
    // Disguised forms, requests for personal details and cheat talk, then the bad-word
    // filter's sources for the current language.
    static bool CheckForProfanityHidden(std::string_view text);

    // The filter source for a language name; "english" for a language it does not know.
    static std::string SourceForLanguage(std::string_view language);
    // The 140 single characters of the forgiven list, as UTF-8.
    static std::vector<std::string> ForgivenCharacters();
    // The first character of the text that the forgiven list refuses, as it was typed ("É" for
    // the listed "é"); empty when it holds none (a longer forgiven string may still catch it).
    static std::string RefusedCharacter(std::string_view text);
};

}
