/*
 * Checks how LabelText counts lines, wraps text to a width and reads the bracket tags that colour
 * it. Wrap returns its input with line feeds put in, and tags and escapes stay in place; Parse and
 * Visible are what take the markup away. Tests about the look of wrapped text therefore call Wrap
 * first and pass the result to Visible. The last argument of these calls turns markup on; without
 * it brackets are ordinary characters that take up width.
 */
#include "engine/ui/LabelText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ui::LabelText;

namespace {

TEST(LabelText, LineCountTakesCrCrlfAndLfAsOneBreakEach) {
    struct Case {
        const char* text;
        int lines;
    };
    // CR then LF is one break, but LF then CR is two, so "a\n\rb" has three lines. A break at the
    // end opens an empty last line, and empty text still counts as one line.
    const Case cases[] = {
        {"", 1}, {"one", 1}, {"a\nb", 2}, {"a\rb", 2}, {"a\r\nb", 2}, {"a\r\n\r\nb", 3},
        {"a\n\rb", 3}, {"a\r\rb", 3}, {"end\n", 2}, {"\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(LabelText::CountLines(c.text), c.lines);
    }
}

// Font size 10: every Latin glyph is 5 wide, so a width of 50 holds ten characters.
TEST(LabelText, WrapsAtBlanksToTheOverflowWidth) {
    struct Case {
        const char* text;
        float width;
        const char* wrapped;
    };
    // A width of 0 means no limit. The blank at the break gives way to the line feed, and breaks
    // already in the text stay as written. A word too long for a line starts on a new one and is
    // then cut: fourteen letters become ten and four.
    const Case cases[] = {
        {"the quick brown fox", 50, "the quick\nbrown fox"},
        {"the quick brown fox", 0, "the quick brown fox"},
        {"abcdefghijklmnop", 50, "abcdefghij\nklmnop"},
        {"tiny", 50, "tiny"},
        {"ten chars! more", 50, "ten chars!\nmore"},
        {"one\r\ntwo three four", 50, "one\r\ntwo three\nfour"},
        {"aaaa bbbbbbbbbbbbbb", 50, "aaaa\nbbbbbbbbbb\nbbbb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LabelText::Wrap(c.text, c.width, 10, true), c.wrapped);
    }
}

// Text kept together (a name) wraps as one word and reads with its blanks.
TEST(LabelText, TextKeptTogetherIsNeverBrokenAndReadsAsWritten) {
    // At size 20 a Latin glyph is 10 wide, so 300 holds thirty. The line up to "Poppy" has 28
    // glyphs and fits, which is why plain blanks break inside the name. With the whole name it has
    // 40, so a name kept together moves down in one piece.
    const std::string line = "You liked the horse of " + LabelText::KeepTogether("Poppy River-Petal");
    EXPECT_EQ(LabelText::Visible(LabelText::Wrap(line, 300, 20, true), true), "You liked the horse of\nPoppy River-Petal");
    EXPECT_EQ(LabelText::Visible(LabelText::Wrap("You liked the horse of Poppy River-Petal", 300, 20, true), true),
              "You liked the horse of Poppy\nRiver-Petal")
        << "plain blanks break";
    EXPECT_EQ(LabelText::Visible(LabelText::KeepTogether("a b"), false), "a b");
}

TEST(LabelText, TagsTakeNoRoomWithMarkupOnAndAreCharactersWithMarkupOff) {
    // Eleven characters are visible, 11 * 5 = 55, an exact fit. With markup off the tag's eight
    // characters count too, leaving room for just "abc".
    const std::string text = "[FF0000]abcde[-] fghij";
    EXPECT_EQ(LabelText::Measure(text, 10, true), 55.0f);
    EXPECT_EQ(LabelText::Wrap(text, 55, 10, true), text);
    EXPECT_EQ(LabelText::Wrap(text, 55, 10, false), "[FF0000]abc\nde[-] fghij");
}

TEST(LabelText, WideGlyphsTakeTheFullFontSize) {
    EXPECT_EQ(LabelText::Measure("馬馬", 10, true), 20.0f);
    EXPECT_EQ(LabelText::Wrap("馬馬馬", 20, 10, true), "馬馬\n馬");
}

TEST(LabelText, MarkupGivesColouredRunsThatNestAndPop) {
    // Colours form a stack: the first [-] goes back from green to red, the second to no colour. A
    // run outside the tags has an empty colour, so the caller can tell it from a coloured one.
    const auto runs = LabelText::Parse("a[FF0000]b[00ff00]c[-]d[-]e", true);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].color, Color::red);
    EXPECT_EQ(runs[2].color, Color::green);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_EQ(runs[3].color, Color::red);
    EXPECT_FALSE(runs[4].color);
    EXPECT_EQ(LabelText::Visible("a[FF0000]b[-]", true), "ab");
}

TEST(LabelText, MarkupOffShowsTagsAsWritten) {
    const std::string typed = "[FF0000]not red[-]";
    const auto runs = LabelText::Parse(typed, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, typed);
    EXPECT_EQ(LabelText::Visible(typed, false), typed);
}

TEST(LabelText, MalformedTagsAreOrdinaryText) {
    EXPECT_EQ(LabelText::Visible("[FF00]x[GG0000]y[-", true), "[FF00]x[GG0000]y[-");
    // A pop with nothing to take back is still a well-formed tag, so it is hidden and changes
    // nothing.
    EXPECT_EQ(LabelText::Visible("[-]stray pop", true), "stray pop");
}

// A player's text inside a coloured line: escaped, it reads as typed and cannot recolour the
// line, end it early or open a colour of its own.
TEST(LabelText, EscapedTextReadsAsTypedInsideAColouredLine) {
    // The samples include a whole tag, pops that would end the blue early, brackets that already
    // look escaped and a tag left open.
    const std::string typed[] = {"[FF0000]fake[-]", "[-][-]", "[[", "a[b]c", "[00ff00", "plain"};
    for (const std::string& t : typed) {
        SCOPED_TRACE(t);
        const std::string line = "[0000FF]Ann: " + LabelText::Escape(t) + "[-]";
        const auto runs = LabelText::Parse(line, true);
        // A single run shows that no typed tag took effect and that the closing [-] leaves no
        // empty run behind.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, "Ann: " + t);
        EXPECT_EQ(runs[0].color, Color::blue);
        // Escaping lengthens the source but not the drawn width, so layout matches the text as
        // typed.
        EXPECT_FLOAT_EQ(LabelText::Measure(line, 10, true), LabelText::Measure("Ann: " + t, 10, false));
    }
    EXPECT_EQ(LabelText::Escape("no brackets"), "no brackets");
}

TEST(LabelText, AnEscapedBracketWrapsAsOneGlyphAndStaysEscaped) {
    // Ten glyphs fit: "[[" counts as one, so "[aaaaaaaaa" fills the line exactly.
    EXPECT_EQ(LabelText::Wrap("[[aaaaaaaaa bb", 50, 10, true), "[[aaaaaaaaa\nbb");
    // Wrap keeps the doubled bracket because its result is parsed again for display; Visible then
    // turns it into one.
    EXPECT_EQ(LabelText::Visible(LabelText::Wrap("[[aaaaaaaaa bb", 50, 10, true), true), "[aaaaaaaaa\nbb");
}

}
