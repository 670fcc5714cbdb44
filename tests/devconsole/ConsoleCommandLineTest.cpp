#include "devconsole/ConsoleCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::ConsoleCommandLine;

const std::vector<std::string> kWords = {"zone", "reset", "main", "ai", "resettime", "addgems", "qzv"};

std::string Fired(const std::string& text) {
    std::string out;
    for (const auto& fired : ConsoleCommandLine::Parse(text, kWords))
        out += (out.empty() ? "" : " ") + fired.word + "=" + std::to_string(fired.value);
    return out;
}

// What follows the prefix, and the words that fire with their values, in list order.
TEST(ConsoleCommandLine, WordsFireUnlessEveryOccurrenceIsInsideALongerWord) {
    struct Case {
        const char* text;
        const char* fired;
    };
    const Case cases[] = {
        {"resettime", "resettime=1"},            // "reset" only inside "resettime"
        {"main", "main=1"},                      // "ai" only inside "main"
        {"mainai", "main=1 ai=1"},               // a second "ai" of its own
        {"resettimereset", "reset=1 resettime=1"},
        {"zone3", "zone=3"},
        {"zone03", "zone=3"},
        {"zone 3", "zone=1"},
        {"zone", "zone=1"},
        {"enoz3zone", "zone=3"},                 // the word's letters trimmed from both ends
        {"Zone3", ""},
        {"addgems2147483647", "addgems=2147483647"},
        {"addgems2147483648", "addgems=1"},
        {"addgems000000000000000000042", "addgems=42"},
        {"", ""},
        {"qzv", "qzv=1"},
        {"reset5main", "reset=1 main=1"},        // the whole text is trimmed: "5main", "reset5"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fired(c.text), c.fired);
    }
}

}
