#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of label text in one colour; no colour means the label's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
};

// The label's text processing: inline colour markup, wrapping to an overflow width and
// counting lines. Glyph widths follow a fixed model (half the font size for most
// characters, the full size for East Asian wide ones, nothing for combining marks), so
// wrapping is the same on every machine.
//
// Markup: "[RRGGBB]" starts a colour (six hexadecimal digits) and "[-]" goes back to the
// colour before it; "[[" is one ordinary "[", so a player's text can stand inside a coloured
// line and read as typed (Escape). With markup off the brackets are ordinary characters.
class LabelText {
public:
    static float GlyphWidth(char32_t c, int fontSize);
    // Width of one line of text; tags take no room when markup is on.
    static float Measure(std::string_view text, int fontSize, bool markup);

    // Breaks lines that are wider than width at blanks (a word wider than a whole line
    // is broken between characters) and keeps the text's own line breaks. A width of 0
    // or less does not wrap. Tags stay in place in the result. A no-break space (U+00A0)
    // is no blank: wrapping never breaks there.
    static std::string Wrap(std::string_view text, float width, int fontSize, bool markup);

    // Line breaks plus one: CR, CRLF and LF each count as one break. Empty text is one line.
    static int CountLines(std::string_view text);

    // The text written so that, with markup on, it reads exactly as given: every "[" doubled.
    static std::string Escape(std::string_view text);

    static std::vector<TextRun> Parse(std::string_view text, bool markup);
    // The text as read: tags removed when markup is on, no-break spaces as spaces.
    static std::string Visible(std::string_view text, bool markup);
    // The text with its blanks made no-break spaces, so that wrapping keeps it on one line (a
    // player's name in a longer line); it reads as written.
    static std::string KeepTogether(std::string_view text);
    static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
};

}
