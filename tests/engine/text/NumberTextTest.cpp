/*
 * Pins down the exact text NumberText gives for whole numbers, fixed decimals and the default
 * float form, and how Culture::Find resolves a name. The three formatting tests share one path:
 * building a table of FormatCase rows already runs the formatter, then a loop hands each row to
 * Check. Cultures are looked up first because the rows pass them as arguments; the rows labelled
 * en-US pass none, apart from the very first, and so rely on the default culture. Separators and
 * the Swedish minus are written as escapes, so that a look-alike character cannot slip into an
 * expected string.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

// The text member holds the result, not the input, so an exception from a formatter ends the test
// while the table is being built, before Check runs. The culture member is a label for the trace
// and does not choose the formatting.
struct FormatCase {
    const char* culture;
    std::string text;
    const char* expected;
};

void Check(const FormatCase& c) {
    // The comparison below is the same line for all rows, so this trace is what tells which row
    // failed.
    SCOPED_TRACE(std::string(c.culture) + " expects " + c.expected);
    EXPECT_EQ(c.text, c.expected);
}

TEST(NumberText, WholeNumbersPerCulture) {
    // value() throws when a culture is unknown, which ends the test here instead of letting it
    // format with something else.
    const Culture en = Culture::Find("en-US").value();
    const Culture de = Culture::Find("de-DE").value();
    const Culture fr = Culture::Find("fr-FR").value();
    const Culture ru = Culture::Find("ru-RU").value();
    const Culture sv = Culture::Find("sv-SE").value();
    // Grouped sets a separator between groups of three digits counted from the right, and the
    // culture picks the separator and the minus sign. The smallest int64_t has no positive
    // counterpart in its type, so a plain negation would break that row. For Decimal, the second
    // number is a minimum count of digits that leaves out the sign: -42 with 6 gives -000042,
    // while 1234567 with 6 keeps all its seven digits.
    const FormatCase cases[] = {
        {"en-US", NumberText::Grouped(12345, en), "12,345"},
        {"de-DE", NumberText::Grouped(12345, de), "12.345"},
        {"fr-FR", NumberText::Grouped(12345, fr), "12\u202F345"},
        {"ru-RU", NumberText::Grouped(12345, ru), "12\u00A0345"},
        {"sv-SE", NumberText::Grouped(-1234567, sv), "\u22121\u00A0234\u00A0567"},
        {"en-US", NumberText::Grouped(999), "999"},
        {"en-US", NumberText::Grouped(-100000), "-100,000"},
        {"en-US", NumberText::Grouped(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        {"en-US", NumberText::Grouped(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615"},
        {"en-US", NumberText::Decimal(12345), "12345"},
        {"de-DE", NumberText::Decimal(12345, de), "12345"},
        {"en-US", NumberText::Decimal(0), "0"},
        {"sv-SE", NumberText::Decimal(-5, sv), "\u22125"},
        {"en-US", NumberText::Decimal(42, 6), "000042"},
        {"en-US", NumberText::Decimal(-42, 6), "-000042"},
        {"en-US", NumberText::Decimal(1234567, 6), "1234567"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(NumberText, FixedDecimalsPerCulture) {
    const Culture de = Culture::Find("de-DE").value();
    const Culture fr = Culture::Find("fr-FR").value();
    // 50 / 100.0f is 0.5, so this is 4.99 / 0.5 = 9.98. The float literal matters: 50 / 100 in
    // integers would be 0 and leave the price at 4.99.
    const float formerPrice = 4.99f / (1 - 50 / 100.0f);
    // Exact ties go to the even digit: 0.125 gives 0.12, 0.375 gives 0.38, 2.5 gives 2 and -1.5
    // gives -2. A carry can lengthen the number, so grouping has to follow rounding: -999.95 with
    // one place becomes -1,000.0. 1e21 is beyond uint64_t, so its digits cannot come from a 64-bit
    // integer.
    const FormatCase cases[] = {
        {"en-US", NumberText::Fixed(formerPrice, 2), "9.98"},
        {"de-DE", NumberText::Fixed(formerPrice, 2, de), "9,98"},
        {"en-US", NumberText::Fixed(1234.5, 1), "1234.5"},
        {"en-US", NumberText::Fixed(1234.0, 2), "1234.00"},
        {"en-US", NumberText::Fixed(0.25, 0), "0"},
        {"en-US", NumberText::Fixed(7.0, 0), "7"},
        {"en-US", NumberText::Grouped(1234567.891, 2), "1,234,567.89"},
        {"de-DE", NumberText::Grouped(1234567.891, 2, de), "1.234.567,89"},
        {"fr-FR", NumberText::Grouped(1234567.891, 2, fr), "1\u202F234\u202F567,89"},
        {"en-US", NumberText::Grouped(-999.95, 1), "-1,000.0"},
        {"en-US", NumberText::Grouped(35.5, 0), "36"},
        // Rounding works on the exact binary value: 2.675 is stored just below the half.
        {"en-US", NumberText::Fixed(2.675, 2), "2.67"},
        {"en-US", NumberText::Fixed(0.125, 2), "0.12"},
        {"en-US", NumberText::Fixed(0.375, 2), "0.38"},
        {"en-US", NumberText::Fixed(2.5, 0), "2"},
        {"en-US", NumberText::Fixed(-1.5, 0), "-2"},
        // Nothing left but zeros: no sign.
        {"en-US", NumberText::Fixed(-0.004, 2), "0.00"},
        {"en-US", NumberText::Grouped(-0.0, 1), "0.0"},
        {"en-US", NumberText::Fixed(1e21, 0), "1000000000000000000000"},
        {"en-US", NumberText::Fixed(std::nan(""), 2), "NaN"},
        {"en-US", NumberText::Fixed(-HUGE_VAL, 2), "-∞"},
        {"en-US", NumberText::Grouped(HUGE_VAL, 2), "∞"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(NumberText, DigitCountsOutsideTheirRangeThrow) {
    EXPECT_THROW(NumberText::Fixed(1.0, -1), std::invalid_argument);
    EXPECT_THROW(NumberText::Grouped(1.0, 100), std::invalid_argument);
    EXPECT_THROW(NumberText::Decimal(1, -1), std::invalid_argument);
    // The largest count accepted here, 99, gives one digit, the separator and 99 decimals: 101
    // characters.
    EXPECT_EQ(NumberText::Fixed(1.0, 99).size(), 101u);
}

TEST(NumberText, DefaultFormIsTheShortestRoundTrip) {
    const Culture de = Culture::Find("de-DE").value();
    const Culture sv = Culture::Find("sv-SE").value();
    // The digits are the fewest that read back as the same value in the argument's own type, so a
    // float must not be widened first: 0.1f + 0.2f shows 0.3, but its value as a double would need
    // many more digits. 123456789.0f is stored as 123456792; eight digits, 12345679, identify it,
    // and a zero fills the last place.
    const FormatCase cases[] = {
        {"en-US", NumberText::Default(150.0f), "150"},
        {"en-US", NumberText::Default(1.5f), "1.5"},
        {"en-US", NumberText::Default(0.0625f), "0.0625"},
        {"en-US", NumberText::Default(0.1f), "0.1"},
        {"en-US", NumberText::Default(1.25f), "1.25"},
        {"de-DE", NumberText::Default(1.25f, de), "1,25"},
        {"de-DE", NumberText::Default(35.5f, de), "35,5"},
        {"en-US", NumberText::Default(1.0f / 3), "0.33333334"},
        {"en-US", NumberText::Default(1.0 / 3), "0.3333333333333333"},
        {"en-US", NumberText::Default(0.1f + 0.2f), "0.3"},
        {"en-US", NumberText::Default(0.1 + 0.2), "0.30000000000000004"},
        {"en-US", NumberText::Default(-2.5f), "-2.5"},
        {"sv-SE", NumberText::Default(-2.5f, sv), "\u22122,5"},
        {"en-US", NumberText::Default(0.0f), "0"},
        {"en-US", NumberText::Default(-0.0f), "0"},
        // A float shows up to nine places before it switches to an exponent, a double fifteen.
        {"en-US", NumberText::Default(16777216.0f), "16777216"},
        {"en-US", NumberText::Default(123456789.0f), "123456790"},
        {"en-US", NumberText::Default(1e8f), "100000000"},
        {"en-US", NumberText::Default(1e9f), "1E+09"},
        {"en-US", NumberText::Default(1.5e10f), "1.5E+10"},
        {"en-US", NumberText::Default(1e14), "100000000000000"},
        {"en-US", NumberText::Default(1e15), "1E+15"},
        {"en-US", NumberText::Default(1.2345678901234568e17), "1.2345678901234568E+17"},
        {"en-US", NumberText::Default(3.4028235e38f), "3.4028235E+38"},
        // Four zeros after the separator still show plainly; a fifth switches to an exponent.
        {"en-US", NumberText::Default(0.0001f), "0.0001"},
        {"en-US", NumberText::Default(0.00012f), "0.00012"},
        {"en-US", NumberText::Default(0.00001f), "1E-05"},
        {"sv-SE", NumberText::Default(-1.5e-7f, sv), "\u22121,5E\u221207"},
        {"en-US", NumberText::Default(5e-324), "5E-324"},
        {"en-US", NumberText::Default(std::nanf("")), "NaN"},
        {"en-US", NumberText::Default(-HUGE_VALF), "-∞"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(Culture, FindsByNameOrLanguage) {
    // Case is ignored and an underscore counts as a hyphen. A region that is not known falls back
    // to its language, so the result can name another region than the query: pt-PT gives pt-BR.
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "de-DE"}, {"DE_de", "de-DE"}, {"fr", "fr-FR"}, {"de-AT", "de-DE"},
        {"pt-PT", "pt-BR"}, {"zh-Hans", "zh-CN"}, {"en", "en-US"},
    };
    for (const auto& [query, name] : cases) {
        SCOPED_TRACE(query);
        const auto culture = Culture::Find(query);
        // The assertion leaves the test when nothing was found, since reading the name of an empty
        // optional is undefined.
        ASSERT_TRUE(culture.has_value());
        EXPECT_EQ(culture->name, name);
    }
    EXPECT_EQ(Culture::Find("xx-XX"), std::nullopt);
    EXPECT_EQ(Culture::Find(""), std::nullopt);
    // A region without a language matches nothing; it is not taken as a hint for de-DE.
    EXPECT_EQ(Culture::Find("-DE"), std::nullopt);
    EXPECT_EQ(Culture::Known().front().name, Culture::EnUS().name);
}

}
}
