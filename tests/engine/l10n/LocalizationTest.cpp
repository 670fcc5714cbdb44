#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::Runtime;
using engine::l10n::Localization;
using engine::l10n::Parameter;

namespace {

const std::filesystem::path kTestTerms = test::SourceFile("tests/engine/l10n/LocalizationTest.cpp").parent_path() / "terms-test.json";
const std::filesystem::path kContent = test::SourceFile("tests/engine/l10n/LocalizationTest.cpp").parent_path() / "../../../content/l10n";

class LocalizationTest : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
    Localization& loc = runtime.Single<Localization>();
    std::string stored;

    void SetUp() override {
        loc.ConnectStore([this] { return stored; }, [this](const std::string& name) { stored = name; });
        ASSERT_TRUE(loc.LoadFile(kTestTerms));
    }
};

TEST_F(LocalizationTest, LanguagesComeInDataOrderWithCodesAndEnabledFlags) {
    ASSERT_EQ(loc.Languages().size(), 4u);
    EXPECT_EQ(loc.Languages()[2].name, "Klingon");
    EXPECT_FALSE(loc.Languages()[2].enabled);
    EXPECT_EQ(loc.Languages()[3].code, "ar");
    EXPECT_EQ(loc.EnabledLanguageNames(), (std::vector<std::string>{"English", "German", "Arabic"}));
}

TEST_F(LocalizationTest, FirstEnabledLanguageIsCurrentUntilOneIsChosen) {
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.CurrentLanguageCode(), "en");
    EXPECT_EQ(stored, "");
}

TEST_F(LocalizationTest, SetLanguageTranslatesRaisesOnceAndIsRemembered) {
    int changes = 0;
    auto sub = loc.LanguageChanged().Subscribe([&] { ++changes; });
    EXPECT_TRUE(loc.SetLanguageAndCode("German", "de"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, "German");
    EXPECT_EQ(loc.GetTranslation("Greeting"), "Hallo");
    EXPECT_FALSE(loc.SetLanguage("German"));
    EXPECT_EQ(changes, 1) << "setting the current language again is no change";
    EXPECT_TRUE(loc.SetLanguage("German", true, true));
    EXPECT_EQ(changes, 2) << "a forced set raises again";
}

TEST_F(LocalizationTest, NotRememberedChoiceLeavesTheStoreAlone) {
    EXPECT_TRUE(loc.SetLanguageByCode("de", false));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
    EXPECT_EQ(stored, "");
}

TEST_F(LocalizationTest, UnknownLanguageChangesNothingAndSaysSo) {
    EXPECT_FALSE(loc.SetLanguageAndCode("Elvish", "elv"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_TRUE(runtime.Logs().Contains("no language \"Elvish\""));
}

TEST(Localization, RememberedLanguageIsTakenOnTheNextLaunch) {
    std::string stored = "German";
    Runtime runtime;
    Runtime::Scope scope(runtime);
    Localization& loc = runtime.Single<Localization>();
    loc.ConnectStore([&] { return stored; }, [&](const std::string& name) { stored = name; });
    ASSERT_TRUE(loc.LoadFile(kTestTerms));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
}

TEST(Localization, RememberedLanguageMissingFromTheDataFallsBackToTheFirstEnabled) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    Localization& loc = runtime.Single<Localization>();
    loc.ConnectStore([] { return std::string("Elvish"); }, [](const std::string&) {});
    ASSERT_TRUE(loc.LoadFile(kTestTerms));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, HasTermAndMissingTranslationsFallBackInDataOrder) {
    EXPECT_TRUE(loc.HasTerm("Greeting"));
    EXPECT_FALSE(loc.HasTerm("greeting"));
    EXPECT_EQ(loc.GetTranslation("Nope"), std::nullopt);
    loc.SetLanguage("German");
    EXPECT_EQ(loc.GetTranslation("EnglishOnly"), "Only in English");
}

TEST_F(LocalizationTest, RightToLeftTranslationsComeInDisplayOrderWithMarkersIntact) {
    loc.SetLanguage("Arabic");
    const std::string greeting = *loc.GetTranslation("Greeting");
    EXPECT_EQ(greeting, "ابحرم");
    const std::string reward = *loc.GetTranslation("Reward");
    EXPECT_EQ(reward, "ةرهوج {[AMOUNT]} تحبر");
    EXPECT_EQ(Localization::ApplyParameters(reward, {{"AMOUNT", "12"}}), "ةرهوج 12 تحبر");
    EXPECT_EQ(loc.GetTranslation("Greeting", "English"), "Hello");
}

TEST(Localization, RightToLeftFixWorksLineByLine) {
    EXPECT_EQ(Localization::FixRightToLeft("اب\nجد 42"), "با\n42 دج");
    EXPECT_EQ(Localization::FixRightToLeft("plain text"), "plain text");
}

TEST(Localization, ParametersFillByNameAndLeaveUnknownMarkers) {
    struct Case {
        const char* text;
        std::vector<Parameter> parameters;
        const char* expected;
    };
    const Case cases[] = {
        {"You won {[AMOUNT]} gems, {[NAME]}!", {{"NAME", "Ann"}, {"AMOUNT", "5"}}, "You won 5 gems, Ann!"},
        {"{[A]}{[A]}", {{"A", "x"}}, "xx"},
        {"{[MISSING]} stays", {{"A", "x"}}, "{[MISSING]} stays"},
        {"value {[A]} is {[B]}", {{"A", "{[B]}"}, {"B", "2"}}, "value {[B]} is 2"},
        {"unclosed {[A", {{"A", "x"}}, "unclosed {[A"},
        {"no markers", {}, "no markers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Localization::ApplyParameters(c.text, c.parameters), c.expected);
    }
}

TEST_F(LocalizationTest, LaterFilesAddTermsAndBadFilesChangeNothing) {
    EXPECT_TRUE(loc.LoadText(R"({"terms": {"Extra": {"en": "More"}, "Greeting": {"en": "Hi"}}})", "extra"));
    EXPECT_EQ(loc.GetTranslation("Extra"), "More");
    EXPECT_EQ(loc.GetTranslation("Greeting"), "Hi");
    EXPECT_FALSE(loc.LoadText("{not json", "broken.json"));
    EXPECT_TRUE(runtime.Logs().Contains("broken.json is not a JSON object"));
    EXPECT_FALSE(loc.LoadFile("/nonexistent/terms.json"));
    EXPECT_TRUE(runtime.Logs().Contains("cannot read the term file /nonexistent/terms.json"));
    EXPECT_TRUE(loc.LoadText(R"({"terms": {"Bad": ["x"], "Good": {"en": "ok", "de": 3}}})", "mixed"));
    EXPECT_FALSE(loc.HasTerm("Bad"));
    EXPECT_EQ(loc.GetTranslation("Good"), "ok");
    EXPECT_EQ(loc.Languages().size(), 4u);
}

TEST(Localization, ShippedLanguagesLoadWithEnglishFirst) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    Localization& loc = runtime.Single<Localization>();
    ASSERT_TRUE(loc.LoadFolder(kContent));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_NE(loc.FindLanguage("Chinese (Simplified)"), nullptr);
}

}
