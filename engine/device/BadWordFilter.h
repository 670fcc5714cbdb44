#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// Word lists by source name ("_global", "english", "french", ...), one list per language,
// and the test the game makes with them: does the lower-cased text contain a listed word
// anywhere, as a plain substring.
class BadWordFilter {
public:
    // The current runtime's filter; it holds what was loaded into it (nothing at first).
    static BadWordFilter& Current();

    // Every "<source>.txt" in the folder is one source: a word per line, blank lines and
    // lines starting with '#' skipped. Returns false (with a log line) when the folder
    // cannot be read; sources already held stay.
    bool LoadFolder(const std::string& folder);
    void AddSource(const std::string& source, const std::vector<std::string>& words);
    bool HasSource(std::string_view source) const;
    std::vector<std::string> SourceNames() const;

    // The first listed word of the given sources found in the text, in source order then
    // list order; none when the text is clean. Unknown sources are skipped.
    std::optional<std::string> FindBadWord(std::string_view text, const std::vector<std::string>& sources) const;
    bool ContainsBadWord(std::string_view text, const std::vector<std::string>& sources) const {
        return FindBadWord(text, sources).has_value();
    }

    // Lower-cases UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters;
    // other characters and malformed bytes are kept as they are.
    static std::string ToLower(std::string_view text);

private:
    std::map<std::string, std::vector<std::string>, std::less<>> sources_;
};

}
