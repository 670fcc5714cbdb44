/*
 * Tests player-written text against word lists and the device's bad-word filter. The single
 * refused characters are built in, while the longer forgiven strings and the heavy and hidden
 * lists come from the current ModerationWords at each call. Until those are filled, the heavy test
 * catches nothing and the forgiven test knows just its characters. The hidden test goes on to the
 * filter, with sources chosen by the current language.
 */
#include "core/text/ProfanityCheck.h"

#include "core/text/ModerationWords.h"

#include "engine/core/Runtime.h"
#include "engine/device/BadWordFilter.h"
#include "engine/l10n/Localization.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <map>
#include <regex>

namespace QuillmoorGames::Stallwend {

namespace {

using engine::device::BadWordFilter;

// Lowers the text once and looks for each entry as a plain substring, so entries must already be
// lower-case. Empty entries are skipped because find would report them in every text.
bool ContainsAny(std::string_view text, const std::vector<std::string>& entries) {
    const std::string lowered = BadWordFilter::ToLower(text);
    for (const auto& entry : entries)
        if (!entry.empty() && lowered.find(entry) != std::string::npos) return true;
    return false;
}

// The std::less<> comparator lets find take a string_view without building a std::string first.
const std::map<std::string, std::string, std::less<>>& LanguageToSource() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"English", "english"},       {"French", "french"},   {"German", "german"},
        {"Italian", "italian"},       {"Japanese", "japanese"}, {"Korean", "korean"},
        {"Portuguese", "portuguese"}, {"Chinese (Simplified)", "chinese"},
        {"Spanish", "spanish"},       {"Russian", "russian"}, {"Polish", "polish"},
        {"Swedish", "swedish"}};
    return table;
}

}

// Tabs and line breaks count as white space too: "a \t\n b" becomes "a b", and a leading run is
// kept as one blank.
std::string ProfanityCheck::ReplaceWhitespace(std::string_view text) {
    static const std::regex whitespace(R"(\s+)");
    return std::regex_replace(std::string(text), whitespace, " ");
}

std::vector<std::string> ProfanityCheck::ForgivenCharacters() {
    return {
        // 22 printable ASCII symbols
        "#", "$", "%", "&", "'", "*", "+", "-", "/", "<", "=", ">", "@", "[", "]", "^", "_", "`", "{", "}", "|", "~",
        // 45 further symbols
        "¤", "¶", "§", "¢", "£", "¥", "¿", "¬", "½", "¼", "±", "°", "•", "·", "²", "€", "„", "…", "†", "‡", "‰", "¡",
        "«", "»", "¦", "‹", "‘", "’", "“", "”", "–", "—", "˜", "™", "›", "¨", "®", "¯", "³", "´", "¸", "¹", "¾", "×",
        "÷", "©",
        // 72 letters
        "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "æ", "Æ", "ô", "ö", "ö", "ò", "û", "ù",
        "ÿ", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ß", "µ", "ˆ", "Š", "Œ", "š", "œ", "Ÿ", "À", "Á", "Â", "Ã", "Ä", "Å",
        "È", "É", "Ê", "Ë", "Ì", "Í", "Î", "Ï", "Ð", "Ò", "Ó", "Ô", "Õ", "Ö", "Ø", "Ù", "Ú", "Û", "Ü", "Ý", "Þ", "ã",
        "ð", "õ", "ø", "ü", "ý", "þ"};
}

bool ProfanityCheck::CheckForProfanity_Forgiven(std::string_view text) {
    // Entries are matched against the lowered text as they are written: an upper-case
    // letter of the list can never match, as in the list the game has always used.
    std::vector<std::string> entries = ForgivenCharacters();
    const auto& longer = ModerationWords::Current().forgivenLonger;
    entries.insert(entries.end(), longer.begin(), longer.end());
    const std::string lowered = BadWordFilter::ToLower(text);
    // The longer list must hold no empty string, since that would match every text; LoadFolder
    // skips empty lines for its part.
    for (const auto& entry : entries)
        if (lowered.find(entry) != std::string::npos) return true;
    return false;
}

// Goes through the text by code point, not by byte, so a character of several bytes is compared
// whole. A lower-cased copy is looked up but the typed form is returned: "Tom&Ann#" gives "&", the
// first hit.
std::string ProfanityCheck::RefusedCharacter(std::string_view text) {
    const std::vector<std::string> refused = ForgivenCharacters();
    for (const char32_t c : engine::Utf8::Decode(text)) {
        const std::string typed = engine::Utf8::Encode(std::u32string(1, c));
        const std::string lowered = BadWordFilter::ToLower(typed);
        if (std::find(refused.begin(), refused.end(), lowered) != refused.end()) return typed;
    }
    return {};
}

bool ProfanityCheck::CheckForProfanityHeavy(std::string_view text) {
    return ContainsAny(text, ModerationWords::Current().heavy);
}

bool ProfanityCheck::CheckForProfanityHidden(std::string_view text) {
    // The game's own list comes first; a hit there spares the language lookup and the filter.
    if (ContainsAny(text, ModerationWords::Current().hidden)) return true;
    auto& rt = engine::Runtime::Current();
    const std::string language = SourceForLanguage(rt.Single<engine::l10n::Localization>().CurrentLanguage());
    std::vector<std::string> sources{"_global", "english"};
    // German searches "_global", "english" and "german". English, or a language missing from the
    // table, keeps just the first two, so "english" is not listed twice.
    if (language != "english") sources.push_back(language);
    return rt.Single<BadWordFilter>().ContainsBadWord(BadWordFilter::ToLower(text), sources);
}

// The lookup is exact, including case: "German" gives "german", but "german" is not a key and
// falls back to "english".
std::string ProfanityCheck::SourceForLanguage(std::string_view language) {
    const auto& table = LanguageToSource();
    auto it = table.find(language);
    return it == table.end() ? "english" : it->second;
}

}
