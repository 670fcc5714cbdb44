/*
 * Checks a filter that keeps word lists by source name and tests a text only against the sources
 * the caller asks for. The first test loads the lists shipped with the content; others fill a
 * filter by hand through AddSource. Listed words and texts are compared in lower case, so ToLower
 * is also tested alone, on accented, Cyrillic, Greek and malformed input. The last tests open a
 * Runtime scope, since the log and the filter from Current() belong to the runtime in scope.
 */
#include "engine/core/Runtime.h"
#include "engine/device/BadWordFilter.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::device {
namespace {

// Starts at this source file's folder and climbs three levels, out of tests/engine/device, to
// reach content/words.
const std::string kWords = (test::SourceFile("tests/engine/device/BadWordFilterTest.cpp").parent_path() / "../../../content/words").string();

TEST(BadWordFilter, ShippedListsHoldOneSourcePerLanguage) {
    BadWordFilter filter;
    ASSERT_TRUE(filter.LoadFolder(kWords));
    for (const char* source : {"_global", "english", "french", "german", "italian", "japanese", "korean",
                               "portuguese", "chinese", "spanish", "russian", "polish", "swedish"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(filter.HasSource(source));
    }
}

TEST(BadWordFilter, MatchesLowerCasedSubstringsOfTheAskedSourcesOnly) {
    BadWordFilter filter;
    // "Darn" is listed with a capital to show that listed words are lower-cased too: FindBadWord
    // below gives it back as "darn".
    filter.AddSource("english", {"Darn", "heck"});
    filter.AddSource("french", {"zut"});
    // "hectic" passes because it holds only "hec", not the whole of "heck". An unknown source adds
    // no words and does not stop the search in the others.
    struct Case {
        const char* text;
        std::vector<std::string> sources;
        bool caught;
    } cases[] = {
        {"what the HECK", {"english"}, true},
        {"oh DARN it", {"english"}, true},
        {"hectic", {"english"}, false},
        {"darnedest", {"english"}, true}, // no word boundaries: a longer word is caught too
        {"zut alors", {"english"}, false},
        {"zut alors", {"english", "french"}, true},
        {"zut alors", {"unknown", "french"}, true},
        {"", {"english"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filter.ContainsBadWord(c.text, c.sources), c.caught);
    }
    EXPECT_EQ(filter.FindBadWord("Heck and darn", {"english"}), "darn"); // list order decides
}

TEST(BadWordFilter, LowerCasesAccentedAndCyrillicLetters) {
    EXPECT_EQ(BadWordFilter::ToLower("ÉCOLE Straße ŁÓDŹ ПРИВЕТ ΑΘΉΝΑ"), "école straße łódź привет αθήνα");
    BadWordFilter filter;
    filter.AddSource("russian", {"сука"});
    EXPECT_TRUE(filter.ContainsBadWord("ты СУКА", {"russian"}));
}

TEST(BadWordFilter, KeepsMalformedBytesAndOtherScripts) {
    // The literal is split after \xC3 because a hex escape would swallow the B as another digit.
    // C3 opens a two-byte UTF-8 letter that B cannot complete, so it must stay as it is while B is
    // still lower-cased.
    const std::string broken = std::string("a\xC3") + "B\xFF" + "猫";
    EXPECT_EQ(BadWordFilter::ToLower(broken), std::string("a\xC3") + "b\xFF" + "猫");
}

TEST(BadWordFilter, MissingFolderIsReportedAndFiltersNothing) {
    Runtime rt;
    Runtime::Scope scope(rt);
    BadWordFilter filter;
    EXPECT_FALSE(filter.LoadFolder("/nonexistent/words"));
    EXPECT_TRUE(rt.Logs().Contains("cannot read the word lists"));
    EXPECT_FALSE(filter.ContainsBadWord("anything", {"english"}));
}

TEST(BadWordFilter, EachRuntimeHasItsOwnLists) {
    Runtime a, b;
    {
        Runtime::Scope scope(a);
        BadWordFilter::Current().AddSource("english", {"heck"});
        EXPECT_TRUE(BadWordFilter::Current().ContainsBadWord("heck", {"english"}));
    }
    Runtime::Scope scope(b);
    EXPECT_FALSE(BadWordFilter::Current().HasSource("english"));
}

}
}
