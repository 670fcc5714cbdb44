/*
 * Finds listed words in text regardless of letter case. Word lists are grouped by source name and
 * come from a folder of text files or directly through AddSource. Words are lowered once when
 * added and the text once per search, both by ToLower, so a plain substring search is enough. Any
 * change to the lowering therefore affects both sides alike.
 */
#include "engine/device/BadWordFilter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Utf8.h"

#include <filesystem>
#include <fstream>

namespace engine::device {

namespace {

char32_t LowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Latin-1 capitals lie 32 below their small letters: 0xC0 becomes 0xE0. 0xD7 is the
    // multiplication sign, not a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper and lower case as even and odd code points, except
        // for the stretch 0x139-0x148 and 0x179-0x17E where the upper case is odd.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These four do not follow the pairing and stay as they are.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        // The capital comes first in its pair: even 0x100 becomes 0x101, odd 0x139 becomes 0x13A.
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    // Accented Greek capitals have offsets of their own: 0x388 + 37 is 0x3AD.
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

}

BadWordFilter& BadWordFilter::Current() { return Runtime::Current().Single<BadWordFilter>(); }

std::string BadWordFilter::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Only two-byte sequences hold letters that change here; everything else is copied.
        if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            if ((b1 & 0xC0) == 0x80) {
                // Joins five bits of the lead byte and six of the next: C3 89 gives 0xC9, which is
                // lowered to 0xE9.
                char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b1 & 0x3F);
                Utf8::Append(out, LowerCodePoint(c));
                i += 2;
                continue;
            }
        }
        // A lead byte without a valid continuation is copied alone, and the byte after it is then
        // examined afresh.
        out += (b0 < 0x80) ? static_cast<char>(LowerCodePoint(b0)) : text[i];
        ++i;
    }
    return out;
}

bool BadWordFilter::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::Warning("bad-word filter: cannot read the word lists in " + folder + " (" + ec.message() +
                     "); no words are filtered from there");
        return false;
    }
    for (const auto& entry : it) {
        // The extension must match exactly, and subfolders are not entered.
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) {
            // Lists with Windows line ends would otherwise keep a '\r' on each word and not match.
            // Spaces are not trimmed.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            words.push_back(line);
        }
        AddSource(entry.path().stem().string(), words);
    }
    return true;
}

// Adds to a source that already exists rather than replacing it, and creates the source even when
// no words are given. Empty words are dropped because an empty string is found in every text.
void BadWordFilter::AddSource(const std::string& source, const std::vector<std::string>& words) {
    auto& list = sources_[source];
    for (const auto& w : words)
        if (!w.empty()) list.push_back(ToLower(w));
}

bool BadWordFilter::HasSource(std::string_view source) const { return sources_.find(source) != sources_.end(); }

std::vector<std::string> BadWordFilter::SourceNames() const {
    std::vector<std::string> names;
    for (const auto& [name, words] : sources_) names.push_back(name);
    return names;
}

// Matches inside longer words too: "ham" is found in "Hamster". The result is the lowered list
// word, chosen by the order of sources and then of their lists, not by its place in the text.
// Unknown sources are passed over.
std::optional<std::string> BadWordFilter::FindBadWord(std::string_view text, const std::vector<std::string>& sources) const {
    const std::string lowered = ToLower(text);
    for (const auto& source : sources) {
        auto it = sources_.find(source);
        if (it == sources_.end()) continue;
        for (const auto& word : it->second)
            if (lowered.find(word) != std::string::npos) return word;
    }
    return std::nullopt;
}

}
