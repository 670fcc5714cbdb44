/*
 * Exercises the checks on player text and their helpers in two set-ups. The Moderation tests run
 * on fixture words and pin down the matching rules: what counts as a hit, how case and blanks are
 * treated, and which language source is asked. The ShippedModeration tests load the real lists and
 * check their sizes, which check catches which text, and that room names and everyday talk pass.
 * The checks are static calls that take only the text, so the runtime, its scope and the words
 * have to be in place first.
 */
#include "core/text/ProfanityCheck.h"
#include "core/text/RoomNameUtility.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/ModerationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace QuillmoorGames::Stallwend;

namespace {

// Member order matters: rt is built before scope, which refers to it, and scope is destroyed
// first. Each test gets a new fixture object, so a language set in one test does not carry over to
// the next.
struct Moderation : ::testing::Test {
    engine::Runtime rt{engine::RuntimeOptions{.seed = 1}};
    engine::Runtime::Scope scope{rt};
    void SetUp() override { test::UseModerationFixture(rt); }
};

TEST_F(Moderation, ForgivenCatchesSymbolsAndAccentsButNotPlainPunctuation) {
    struct Case {
        const char* text;
        bool caught;
    };
    // Accented letters are spelled as UTF-8 bytes. A \x escape takes in every hex digit after it,
    // so a letter from a to f right behind one would need the string split; the T here is no hex
    // digit.
    const Case cases[] = {
        {"I can't come", true},     {"Hello!", false},       {"Ready?", false},   {"Hi, there. ok; yes: (no)", false},
        {"caf\xC3\xA9", true},      {"\xC3\x89T\xC3\x89", true}, {"a_b", true},   {"50%", true},
        {"100 \xE2\x82\xAC", true}, {"Let me cheat", true},  {"numbers 123", false}, {"back\\slash \"q\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfanityCheck::CheckForProfanity_Forgiven(c.text), c.caught);
    }
}

// The character a refusal names is the first listed one, as it was typed; a text caught only by
// a longer string, or not at all, names none.
TEST_F(Moderation, TheRefusedCharacterIsTheFirstListedOneAsTyped) {
    // An accented character comes back as both its bytes with the case kept. The empty string is
    // the answer for text that passes but also for "Let me cheat", which
    // CheckForProfanity_Forgiven refuses, so an empty result does not mean the text was accepted.
    const struct {
        const char* text;
        const char* refused;
    } cases[] = {
        {"Jos\xC3\xA9", "\xC3\xA9"}, {"O'Neil", "'"},         {"\xC3\x89lise", "\xC3\x89"}, {"Ash@Home#1", "@"},
        {"Let me cheat", ""},         {"Ready? (yes)", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfanityCheck::RefusedCharacter(c.text), c.refused);
    }
}

TEST_F(Moderation, ForgivenListHolds140SingleCharacters) {
    EXPECT_EQ(ProfanityCheck::ForgivenCharacters().size(), 140u);
}

TEST_F(Moderation, HeavyIsASubstringTestWithoutWordBoundaries) {
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("a BADWORD here"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("Prudent")) << "an innocent word holding a listed one is caught";
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("say two words"));
    // Heavy does not squeeze blanks: the second space keeps this from matching what "say two
    // words" hits.
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy("two  words"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy("lovely horse"));
}

TEST_F(Moderation, HiddenChecksItsListThenTheFilterForTheLanguage) {
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("B A D boy"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("please Call Me"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("GlobalBad"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("englishbad"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden("mauvais")) << "English: the French source is not asked";

    // A switch takes effect on the next check. The chosen language's source is asked on top of the
    // English one, so "mauvais" is now caught while "schlecht" still passes.
    auto& l10n = rt.Single<engine::l10n::Localization>();
    ASSERT_TRUE(l10n.SetLanguage("French"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("mauvais"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("englishbad")) << "English is always asked";
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden("schlecht"));

    // SetLanguage takes this name too. The global and English words still apply, but the French
    // source is no longer asked.
    ASSERT_TRUE(l10n.SetLanguage("Klingon"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("globalbad"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("englishbad"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden("mauvais"));
}

TEST_F(Moderation, LanguagesMapToFilterSources) {
    EXPECT_EQ(ProfanityCheck::SourceForLanguage("Chinese (Simplified)"), "chinese");
    EXPECT_EQ(ProfanityCheck::SourceForLanguage("Swedish"), "swedish");
    EXPECT_EQ(ProfanityCheck::SourceForLanguage("Dutch"), "english");
}

TEST_F(Moderation, ReplaceWhitespaceCollapsesRunsAndTrimsNothing) {
    EXPECT_EQ(ProfanityCheck::ReplaceWhitespace("two\t  words"), "two words");
    EXPECT_EQ(ProfanityCheck::ReplaceWhitespace(" lead"), " lead");
    EXPECT_EQ(ProfanityCheck::ReplaceWhitespace("a\n\nb  "), "a b ");
}

// The lists and word sources that ship in content/words.
struct ShippedModeration : ::testing::Test {
    engine::Runtime rt{engine::RuntimeOptions{.seed = 1}};
    engine::Runtime::Scope scope{rt};
    // Declared after rt because members are initialised in order and this one refers into the
    // runtime. SetUp fills it, and a failed ASSERT there keeps the test body from running on lists
    // that did not load.
    ModerationWords& words = rt.Single<ModerationWords>();
    void SetUp() override {
        const auto content = test::SourceFile("tests/core/ProfanityCheckTest.cpp").parent_path() / "../../content/words";
        ASSERT_TRUE(words.LoadFolder(content / "moderation"));
        ASSERT_TRUE(rt.Single<engine::device::BadWordFilter>().LoadFolder(content.string()));
    }
};

TEST_F(ShippedModeration, ListsLoadAndPassEveryBuiltInRoomName) {
    // An empty heavy list would let every name through, and the heavy check below would prove
    // nothing.
    EXPECT_FALSE(words.heavy.empty());
    for (const char* display : RoomNameUtility::RandomRoomNameList) {
        const std::string name = "MAIN 004217 " + std::string(display);
        SCOPED_TRACE(name);
        EXPECT_FALSE(ProfanityCheck::CheckForProfanity_Forgiven(name));
        EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy(name));
        EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden(name));
    }
}

// Letters with single blanks between them: "f u c k".
bool SpacedOut(const std::string& entry) {
    // One-byte characters with a blank between neighbours give an odd length: "a b c" is 5 long
    // with blanks at 1 and 3. Digits count as letters here, so "b 1 t" passes too.
    if (entry.size() < 3 || entry.size() % 2 == 0) return false;
    for (std::size_t i = 0; i < entry.size(); ++i)
        if ((entry[i] == ' ') != (i % 2 == 1)) return false;
    return true;
}

TEST_F(ShippedModeration, ListsHaveTheirSizesAndEntryLengths) {
    // The list member is a reference, so no list is copied; the vectors belong to words, which
    // outlives this table. Lengths are in bytes, and both bounds are included.
    struct ListCase {
        const char* name;
        const std::vector<std::string>& list;
        std::size_t size, shortest, longest;
    } const lists[] = {
        {"heavy", words.heavy, 31, 3, 10},
        {"hidden", words.hidden, 76, 2, 18},
        {"forgiven", words.forgivenLonger, 18, 2, 13},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.list.size(), l.size);
        for (const auto& entry : l.list) {
            EXPECT_GE(entry.size(), l.shortest) << entry;
            EXPECT_LE(entry.size(), l.longest) << entry;
        }
    }
    EXPECT_EQ(std::count_if(words.heavy.begin(), words.heavy.end(), [](const std::string& e) { return e.find(' ') != std::string::npos; }), 1)
        << "one heavy entry is two words";
    EXPECT_EQ(std::count_if(words.hidden.begin(), words.hidden.end(), SpacedOut), 44);
}

// Every text goes through all three checks and no row expects more than one to hit, so a text
// caught by a second check fails here just as a missed one does.
TEST_F(ShippedModeration, EachClassIsCaughtByItsCheckAndEverydayTextPasses) {
    struct Case {
        const char* text;
        bool heavy, hidden, forgiven;
    } const cases[] = {
        // abusive and explicit words, also inside longer text and in capitals
        {"you are a SKANK", true, false, false},
        {"suck my hoof", true, false, false},
        {"porno", true, false, false},
        // the same words spaced out, or with digits and symbols for letters
        {"f u c k off", false, true, false},
        {"what a b 1 t c h", false, true, false},
        {"sh1t happens", false, true, false},
        // requests for personal details
        {"what is your phone number", false, true, false},
        {"Where do you live", false, true, false},
        {"asl?", false, true, false},
        {"lets meet irl", false, true, false},
        {"what school do you go to", false, true, false},
        // cheat tools, rooted devices, refunds
        {"a rooted device for sale", false, true, false},
        {"ask for a refund", false, true, false},
        // refused without punishment
        {"lucky patcher works", false, false, true},
        {"free gems here", false, false, true},
        {"so sexy", false, false, true},
        // everyday text, with the words that innocent names hide
        {"I love my horse Butterfly", false, false, false},
        {"A grape for Peacock", false, false, false},
        {"Race me to the big oak", false, false, false},
        {"Shall we ride together?", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfanityCheck::CheckForProfanityHeavy(c.text), c.heavy);
        EXPECT_EQ(ProfanityCheck::CheckForProfanityHidden(c.text), c.hidden);
        EXPECT_EQ(ProfanityCheck::CheckForProfanity_Forgiven(c.text), c.forgiven);
    }
}

}
