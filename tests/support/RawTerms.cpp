#include "tests/support/RawTerms.h"

#include "tests/support/SourceRoot.h"

#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"

#include <regex>
#include <sstream>

namespace test {

namespace {

// Whether the text, whatever its parameters are filled with, can read as the term itself: then
// a screen that shows the term's words shows its text ("50% off" of "{[PERCENT]} off").
bool CanReadAs(const std::string& text, const std::string& term) {
    static const std::regex marker(R"(\{\[[^\]]*\]\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it) {
        pattern += std::regex_replace(text.substr(at, it->position() - at), special, R"(\$&)") + ".*";
        at = it->position() + it->length();
    }
    pattern += std::regex_replace(text.substr(at), special, R"(\$&)");
    return std::regex_match(term, std::regex(pattern));
}

}

const KnownTerms& KnownTerms::Game() {
    static const KnownTerms terms = [] {
        KnownTerms known;
        engine::Runtime rt;
        engine::Runtime::Scope scope(rt);
        auto& localization = rt.Single<engine::l10n::Localization>();
        localization.LoadFolder(L10nFolder());
        localization.SetLanguage("English", false);
        for (const std::string& term : localization.Terms()) {
            // A counted term's forms each count: "Gem" is the one of "Gem" and "Gems".
            const std::string other = localization.GetTranslation(term, "English").value_or(term);
            const std::string one = localization.GetTranslation(term, 1).value_or(term);
            if (!CanReadAs(other, term) && !CanReadAs(one, term)) known.raw_.insert(term);
        }
        return known;
    }();
    return terms;
}

std::vector<std::string> KnownTerms::RawOn(const std::string& screen) const {
    // A widget's line, or the next line of its text (indented under it).
    static const std::regex widget(R"(^  (?:(?:label|#\d+ button|input) .+?: |    )(.*?)(?: \(disabled\))?$)");
    static const std::regex keyWord(R"([A-Za-z]+(?:_[A-Za-z0-9]+)+)");
    std::vector<std::string> found;
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, widget)) continue;
        const std::string text = match[1];
        bool raw = raw_.count(text) > 0 || text.find("{[") != std::string::npos;
        std::istringstream words(text);
        for (std::string word; !raw && words >> word;) raw = std::regex_match(word, keyWord);
        if (raw) found.push_back(line);
    }
    return found;
}

}
