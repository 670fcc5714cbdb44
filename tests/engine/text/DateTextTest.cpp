/*
 * Checks the text form in which dates are stored, month/day/year with a twelve-hour clock, in both
 * directions. ToStorage writes a DateTime and FromStorage reads it back, giving std::nullopt for
 * text it can't accept. Valid dates must survive the round trip to the second. The reading tests
 * run inside a Runtime so that they can inspect the log, because a rejected text is reported there
 * as a warning.
 */
#include "engine/text/DateText.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(DateText, StorageFormRoundTrips) {
    // The hours around midnight and noon are the delicate ones: hour 0 is written as 12 AM, 12 as
    // 12 PM and 13 as 1 PM. Month, day and hour get no leading zero, while the year is padded to
    // four digits, so 999 becomes 0999.
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(2026, 12, 18, 14, 3, 27), "12/18/2026 2:03:27 PM"},
        {DateTime(2026, 1, 5), "1/5/2026 12:00:00 AM"},
        {DateTime(2026, 1, 5, 0, 59, 59), "1/5/2026 12:59:59 AM"},
        {DateTime(2026, 1, 5, 9, 5, 7), "1/5/2026 9:05:07 AM"},
        {DateTime(2026, 1, 5, 11, 59, 59), "1/5/2026 11:59:59 AM"},
        {DateTime(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM"},
        {DateTime(2026, 1, 5, 12, 0, 1), "1/5/2026 12:00:01 PM"},
        {DateTime(2026, 1, 5, 13, 0, 0), "1/5/2026 1:00:00 PM"},
        {DateTime(2026, 1, 5, 23, 59, 59), "1/5/2026 11:59:59 PM"},
        {DateTime(2024, 2, 29, 6, 30, 0), "2/29/2024 6:30:00 AM"},
        {DateTime::MinValue, "1/1/0001 12:00:00 AM"},
        {DateTime(999, 7, 4, 10, 0, 0), "7/4/0999 10:00:00 AM"},
        {DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& [date, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateText::ToStorage(date), text);
        EXPECT_EQ(DateText::FromStorage(text), date);
    }
}

TEST(DateText, FractionsOfASecondAreDropped) {
    // The 800 ms are cut off, not rounded: 27.8 s is stored as 27.
    const DateTime date(2026, 12, 18, 14, 3, 27, 800);
    EXPECT_EQ(DateText::ToStorage(date), "12/18/2026 2:03:27 PM");
    EXPECT_EQ(DateText::FromStorage(DateText::ToStorage(date)), DateTime(2026, 12, 18, 14, 3, 27));
    // Rounding up here would leave the calendar, as MaxValue lies within its last second.
    EXPECT_EQ(DateText::FromStorage(DateText::ToStorage(DateTime::MaxValue)), DateTime(9999, 12, 31, 23, 59, 59));
}

// Makes a runtime current so that warnings land in a log the test can read.
class DateTextReading : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
};

TEST_F(DateTextReading, ToleratesWhiteSpaceLeadingZerosAndLowerCaseDesignators) {
    const std::pair<const char*, DateTime> cases[] = {
        {"  12/18/2026 2:03:27 PM\n", DateTime(2026, 12, 18, 14, 3, 27)},
        {"\t12/18/2026 2:03:27 pm", DateTime(2026, 12, 18, 14, 3, 27)},
        {"02/05/2026 02:03:27 am", DateTime(2026, 2, 5, 2, 3, 27)},
        {"12/18/2026 12:00:00 aM", DateTime(2026, 12, 18)},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateText::FromStorage(text), date);
    }
    // Tolerated variations are fully valid input, so they must not leave a warning either.
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(DateTextReading, EmptyTextIsNoDateAndLogsNothing) {
    // Empty text stands for "no date stored" and is silent, unlike the text of three blanks below,
    // which warns.
    EXPECT_EQ(DateText::FromStorage(""), std::nullopt);
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(DateTextReading, TextThatDoesNotParseIsAbsentWithAWarning) {
    // Near misses of the accepted form. The explicit length 22 keeps the closing NUL, 21 visible
    // characters plus one, which a plain literal would lose. 2/29/2026 fails because 2026 is no
    // leap year.
    const std::string cases[] = {
        "   ",
        "garbage",
        "18.12.2026 14:03:27",
        "18/12/2026 14:03:27",
        "12/18/2026 14:03:27",
        "2026-12-18T14:03:27",
        "12/18/2026 2:03:27",
        "12/18/26 2:03:27 PM",
        "12/18/2026 2:3:27 PM",
        "12/18/2026 2:03:27.800 PM",
        "12/18/2026  2:03:27 PM",
        "12/18/2026 2:03:27 PX",
        "12/18/2026 2:03:27 PM tomorrow",
        "-1/18/2026 2:03:27 PM",
        "123/18/2026 2:03:27 PM",
        std::string("12/18/2026 2:03:27 PM\0", 22),
        "2/30/2026 1:00:00 PM",
        "2/29/2026 1:00:00 PM",
        "13/1/2026 1:00:00 PM",
        "0/1/2026 1:00:00 PM",
        "1/0/2026 1:00:00 PM",
        "1/1/0000 1:00:00 AM",
        "12/18/2026 0:03:27 AM",
        "12/18/2026 13:03:27 PM",
        "12/18/2026 2:60:00 PM",
        "12/18/2026 2:03:60 PM",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        runtime.Logs().Clear();
        EXPECT_EQ(DateText::FromStorage(text), std::nullopt);
        // Exactly one line per text, which is why the log is cleared on each pass.
        ASSERT_EQ(runtime.Logs().Lines().size(), 1u);
        EXPECT_EQ(runtime.Logs().Lines()[0].level, LogLevel::Warning);
    }
}

TEST_F(DateTextReading, WarningQuotesTheTextSafely) {
    DateText::FromStorage("18.12.2026 14:03:27");
    EXPECT_TRUE(runtime.Logs().Contains("\"18.12.2026 14:03:27\""));

    runtime.Logs().Clear();
    // A control character followed by a very long tail: the first must come out as a question
    // mark, and the 500 letters must be cut so that the whole line stays under 200 characters.
    DateText::FromStorage("bad\x1b[2J" + std::string(500, 'x'));
    ASSERT_EQ(runtime.Logs().Lines().size(), 1u);
    const std::string& line = runtime.Logs().Lines()[0].text;
    EXPECT_NE(line.find("\"bad?[2J"), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_LT(line.size(), 200u);
}

}
}
