#include "core/text/ProfanityCheck.h"
#include "core/text/RoomNameUtility.h"

#include "tests/support/ModerationFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace QuillmoorGames::Stallwend;

namespace {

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

TEST_F(Moderation, ForgivenListHolds140SingleCharacters) {
    EXPECT_EQ(ProfanityCheck::ForgivenCharacters().size(), 140u);
}

TEST_F(Moderation, HeavyIsASubstringTestWithoutWordBoundaries) {
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("a BADWORD here"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("Prudent")) << "an innocent word holding a listed one is caught";
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHeavy("say two words"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy("two  words"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy("lovely horse"));
}

TEST_F(Moderation, HiddenChecksItsListThenTheFilterForTheLanguage) {
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("B A D boy"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("please Call Me"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("GlobalBad"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("englishbad"));
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden("mauvais")) << "English: the French source is not asked";

    auto& l10n = rt.Single<engine::l10n::Localization>();
    ASSERT_TRUE(l10n.SetLanguage("French"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("mauvais"));
    EXPECT_TRUE(ProfanityCheck::CheckForProfanityHidden("englishbad")) << "English is always asked";
    EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden("schlecht"));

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

TEST(ModerationContent, ShippedListsLoadAndPassEveryBuiltInRoomName) {
    engine::Runtime rt{engine::RuntimeOptions{.seed = 1}};
    engine::Runtime::Scope scope{rt};
    const auto content = std::filesystem::path(__FILE__).parent_path() / "../../content/words";
    ASSERT_TRUE(rt.Single<ModerationWords>().LoadFolder(content / "moderation"));
    ASSERT_TRUE(rt.Single<engine::device::BadWordFilter>().LoadFolder(content.string()));
    EXPECT_FALSE(rt.Single<ModerationWords>().heavy.empty());
    for (const char* display : RoomNameUtility::RandomRoomNameList) {
        const std::string name = "MAIN 004217 " + std::string(display);
        SCOPED_TRACE(name);
        EXPECT_FALSE(ProfanityCheck::CheckForProfanity_Forgiven(name));
        EXPECT_FALSE(ProfanityCheck::CheckForProfanityHeavy(name));
        EXPECT_FALSE(ProfanityCheck::CheckForProfanityHidden(name));
    }
}

}
