/*
 * Measures, wraps and parses label text with color markup in square brackets. Text is decoded to
 * code points first, and TagLength decides everywhere what counts as a tag, so measuring, wrapping
 * and parsing agree. Wrap leaves the tags in its result, and Parse later splits such text into
 * colored runs. Escape and KeepTogether prepare text before it goes in, and Visible gives back
 * what the reader sees.
 */
#include "engine/ui/LabelText.h"

#include "engine/text/Utf8.h"

namespace engine::ui {

namespace {

bool IsHexDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }

// The length doubles as the kind of tag: 2 is the escaped bracket, which shows one glyph, while 3
// and 8 are color tags, which show none.
constexpr std::size_t kEscapeLength = 2;

// Length of the tag that starts at i ("[RRGGBB]" 8, "[-]" 3, the escaped bracket "[[" 2),
// or 0 for none.
std::size_t TagLength(const std::u32string& s, std::size_t i) {
    if (s[i] != U'[') return 0;
    // Tested first, so "[[FF0000]" is an escaped bracket followed by plain text and not a color. A
    // bracket that fits no form gives 0 and is shown as it stands.
    if (i + 1 < s.size() && s[i + 1] == U'[') return kEscapeLength;
    if (i + 2 < s.size() && s[i + 1] == U'-' && s[i + 2] == U']') return 3;
    if (i + 7 >= s.size() || s[i + 7] != U']') return 0;
    for (std::size_t k = 1; k <= 6; ++k)
        if (!IsHexDigit(s[i + k])) return 0;
    return 8;
}

bool IsBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Adds up the glyphs from "from" up to but not including "to". With markup at size 20,
// "[FF0000]ab[-]" measures 20: two glyphs of 10, and nothing for the tags.
float MeasureRange(const std::u32string& s, std::size_t from, std::size_t to, int fontSize, bool markup) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (markup) {
            if (std::size_t tag = TagLength(s, i); tag > 0 && i + tag <= to) {
                if (tag == kEscapeLength) w += LabelText::GlyphWidth(U'[', fontSize);
                // The loop's own increment covers the last character of the tag.
                i += tag - 1;
                continue;
            }
        }
        w += LabelText::GlyphWidth(s[i], fontSize);
    }
    return w;
}

void TrimTrailingBlanks(std::u32string& line) {
    while (!line.empty() && line.back() == U' ') line.pop_back();
}

// Greedy wrap of one paragraph (no line breaks inside).
void WrapParagraph(const std::u32string& para, float width, int fontSize, bool markup, std::u32string& out) {
    // The current line is held back until a glyph no longer fits. At size 20 and width 40, "ab cd"
    // reaches 40 with "c"; "d" would make 50, so "ab" goes out and the line carries on with "c".
    std::u32string line;
    float lineWidth = 0;
    std::size_t lastBlank = std::u32string::npos;
    auto emit = [&](std::u32string text) {
        TrimTrailingBlanks(text);
        out += text;
        out.push_back(U'\n');
    };
    for (std::size_t i = 0; i < para.size(); ++i) {
        if (markup) {
            if (std::size_t tag = TagLength(para, i); tag > 0 && tag != kEscapeLength) {
                // Tags are copied without adding width, so they cannot cause a break.
                line.append(para, i, tag);
                i += tag - 1;
                continue;
            }
        }
        // An escaped bracket is one glyph that stays escaped in the result.
        const bool escaped = markup && TagLength(para, i) == kEscapeLength;
        const char32_t c = para[i];
        const float w = LabelText::GlyphWidth(c, fontSize);
        // Only the plain space is a place to break, which is why a no-break space holds words
        // together. A space is added even past the width; the next glyph then causes the break.
        if (c == U' ') {
            lastBlank = line.size();
            line.push_back(c);
            lineWidth += w;
            continue;
        }
        // A loop, because what moves down after a break at a blank may still be too wide with this
        // glyph and must then be split inside the word. The test for a width above zero ends it: a
        // glyph wider than the whole line gets a line of its own.
        while (lineWidth > 0 && lineWidth + w > width) {
            if (lastBlank != std::u32string::npos) {
                emit(line.substr(0, lastBlank));
                std::size_t rest = lastBlank;
                while (rest < line.size() && line[rest] == U' ') ++rest;
                line.erase(0, rest);
            } else {
                emit(line);
                line.clear();
            }
            // The old index pointed into text that has just been cut away.
            lastBlank = std::u32string::npos;
            lineWidth = MeasureRange(line, 0, line.size(), fontSize, markup);
        }
        line.push_back(c);
        if (escaped) line.push_back(para[++i]);
        lineWidth += w;
    }
    // The last line gets no break and keeps its trailing blanks.
    out += line;
}

}

float LabelText::GlyphWidth(char32_t c, int fontSize) {
    const float size = static_cast<float>(fontSize);
    // Combining marks and zero-width characters take no room. The widths are fixed shares of the
    // font size and not read from a font: at size 20 a Latin letter is 10 and a Chinese character
    // 20.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x200B || c == 0xFEFF) return 0;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
    return wide ? size : size * 0.5f;
}

float LabelText::Measure(std::string_view text, int fontSize, bool markup) {
    const std::u32string s = Utf8::Decode(text);
    return MeasureRange(s, 0, s.size(), fontSize, markup);
}

std::string LabelText::Wrap(std::string_view text, float width, int fontSize, bool markup) {
    if (width <= 0) return std::string(text);
    const std::u32string s = Utf8::Decode(text);
    std::u32string out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < s.size() && !IsBreak(s[end])) ++end;
        // Runs before the end test, so an empty paragraph or a break at the very end is kept.
        // Breaks already in the text are copied as they are, with "\r\n" kept as a pair.
        WrapParagraph(s.substr(start, end - start), width, fontSize, markup, out);
        if (end >= s.size()) break;
        out.push_back(s[end]);
        if (s[end] == U'\r' && end + 1 < s.size() && s[end + 1] == U'\n') out.push_back(s[++end]);
        start = end + 1;
    }
    return Utf8::Encode(out);
}

// Works on bytes, since neither break character can occur inside a longer UTF-8 sequence. Empty
// text is one line, and "a\r\nb\r" is three.
int LabelText::CountLines(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
        } else if (text[i] == '\r') {
            ++lines;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return lines;
}

std::vector<TextRun> LabelText::Parse(std::string_view text, bool markup) {
    if (!markup) return {{std::string(text), std::nullopt}};
    const std::u32string s = Utf8::Decode(text);
    std::vector<TextRun> runs;
    // The open colors, innermost last: "[FF0000]a[00FF00]b[-]c" gives "a" in red, "b" in green and
    // "c" in red again.
    std::vector<Color> stack;
    std::u32string current;
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({Utf8::Encode(current), stack.empty() ? std::nullopt : std::optional<Color>(stack.back())});
        current.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t tag = TagLength(s, i);
        if (tag == 0) {
            current.push_back(s[i]);
            continue;
        }
        if (tag == kEscapeLength) {
            current.push_back(U'[');
            ++i;
            continue;
        }
        // The text so far must go out before the stack changes, because a run takes its color from
        // the top.
        flush();
        if (tag == 3) {
            if (!stack.empty()) stack.pop_back();
        } else {
            // TagLength has already checked the six hex digits, and the result is used on the
            // strength of that.
            stack.push_back(*Color::FromHex(Utf8::Encode(s.substr(i + 1, 6))));
        }
        i += tag - 1;
    }
    flush();
    return runs;
}

// Doubles each opening bracket so that Parse shows it: "[-]" becomes "[[-]" and reads "[-]" again.
// Apply it once, as a second pass would double the brackets again.
std::string LabelText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '[') out.push_back('[');
    }
    return out;
}

// Wrap finds no blank to break at in the result, though it still splits text that is wider than a
// whole line.
std::string LabelText::KeepTogether(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ' ') out += kNoBreakSpace;
        else out.push_back(c);
    }
    return out;
}

// With markup, "[FF0000]a[-] [[b" gives "a [b".
std::string LabelText::Visible(std::string_view text, bool markup) {
    std::string out;
    if (!markup) out = text;
    else
        for (const auto& run : Parse(text, true)) out += run.text;
    // A no-break space reads as a space.
    for (std::size_t at = out.find(kNoBreakSpace); at != std::string::npos; at = out.find(kNoBreakSpace, at + 1))
        out.replace(at, kNoBreakSpace.size(), " ");
    return out;
}

}
