/*
 * Checks how term files are loaded, how the language is chosen and remembered, and how a term
 * becomes text through translation, fallback, plural form, parameters and right-to-left order. The
 * fixture loads a small term file and uses a plain string as the store for the chosen language.
 * Tests of a launch make their own Runtime, because the store has to hold its name before the data
 * is loaded. LoadText adds inline JSON to what is already there. Bad input is judged by the
 * message logged as well as by the result.
 */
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
// Three levels above this source file's folder, then into the content that ships; the test terms
// above lie right beside this file.
const std::filesystem::path kContent = test::SourceFile("tests/engine/l10n/LocalizationTest.cpp").parent_path() / "../../../content/l10n";

class LocalizationTest : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
    Localization& loc = runtime.Single<Localization>();
    std::string stored;

    void SetUp() override {
        // Connected before the file is loaded, because loading is when a remembered language is
        // taken up. Both functions work on stored, so a test can see at once what was saved.
        loc.ConnectStore([this] { return stored; }, [this](const std::string& name) { stored = name; });
        ASSERT_TRUE(loc.LoadFile(kTestTerms));
    }
};

TEST_F(LocalizationTest, LanguagesComeInDataOrderWithCodesAndEnabledFlags) {
    ASSERT_EQ(loc.Languages().size(), 4u);
    // A disabled language keeps its place in Languages(), here between German and Arabic, and is
    // left out only of the enabled names.
    EXPECT_EQ(loc.Languages()[2].name, "Klingon");
    EXPECT_FALSE(loc.Languages()[2].enabled);
    EXPECT_EQ(loc.Languages()[3].code, "ar");
    EXPECT_EQ(loc.EnabledLanguageNames(), (std::vector<std::string>{"English", "German", "Arabic"}));
}

// A language the data lists but holds no text in is not offered, nor taken as the first language;
// its first text makes it one.
TEST(Localization, ALanguageWithoutTextsIsNotOffered) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    Localization& loc = runtime.Single<Localization>();
    ASSERT_TRUE(loc.LoadText(R"({"languages": [{"name": "French", "code": "fr"}, {"name": "English", "code": "en"}],
                                 "terms": {"Greeting": {"en": "Hello"}}})",
                             "test"));
    EXPECT_EQ(loc.EnabledLanguageNames(), std::vector<std::string>{"English"});
    // French comes first in the data but has no text yet, so the first language that has one is
    // taken.
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    // This text lists no languages: "fr" is matched by its code to the French of the first load.
    // French then takes its place from the data, ahead of English.
    ASSERT_TRUE(loc.LoadText(R"({"terms": {"Farewell": {"fr": "Au revoir"}}})", "more"));
    EXPECT_EQ(loc.EnabledLanguageNames(), (std::vector<std::string>{"French", "English"}));
}

TEST_F(LocalizationTest, FirstEnabledLanguageIsCurrentUntilOneIsChosen) {
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.CurrentLanguageCode(), "en");
    // Falling back to the first language is not a choice, so nothing is written to the store.
    EXPECT_EQ(stored, "");
}

TEST_F(LocalizationTest, SetLanguageTranslatesRaisesOnceAndIsRemembered) {
    int changes = 0;
    auto sub = loc.LanguageChanged().Subscribe([&] { ++changes; });
    EXPECT_TRUE(loc.SetLanguageAndCode("German", "de"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, "German");
    EXPECT_EQ(loc.GetTranslation("Greeting"), "Hallo");
    // The result tells whether the language changed, so it is false although German is a known
    // language.
    EXPECT_FALSE(loc.SetLanguage("German"));
    EXPECT_EQ(changes, 1) << "setting the current language again is no change";
    EXPECT_TRUE(loc.SetLanguage("German", true, true));
    EXPECT_EQ(changes, 2) << "a forced set raises again";
}

TEST_F(LocalizationTest, NotRememberedChoiceLeavesTheStoreAlone) {
    // The second argument says whether to remember the choice. The language changes all the same.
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
    // Plays the part of a choice saved by an earlier run; it has to be in place before LoadFile.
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
    // The store names a language that the data does not have, and its setter ignores what it is
    // given.
    loc.ConnectStore([] { return std::string("Elvish"); }, [](const std::string&) {});
    ASSERT_TRUE(loc.LoadFile(kTestTerms));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, HasTermAndMissingTranslationsFallBackInDataOrder) {
    EXPECT_TRUE(loc.HasTerm("Greeting"));
    // Term names are matched with their case.
    EXPECT_FALSE(loc.HasTerm("greeting"));
    // An unknown term gives no value at all, which callers can tell from a term whose text is
    // empty.
    EXPECT_EQ(loc.GetTranslation("Nope"), std::nullopt);
    loc.SetLanguage("German");
    // The term has no German text, so one from another language is given instead of nothing.
    EXPECT_EQ(loc.GetTranslation("EnglishOnly"), "Only in English");
}

TEST_F(LocalizationTest, RightToLeftTranslationsComeInDisplayOrderWithMarkersIntact) {
    loc.SetLanguage("Arabic");
    const std::string greeting = *loc.GetTranslation("Greeting");
    // The letters are expected back to front, for text that is drawn from left to right.
    EXPECT_EQ(greeting, "ابحرم");
    const std::string reward = *loc.GetTranslation("Reward");
    EXPECT_EQ(reward, "ةرهوج {[AMOUNT]} تحبر");
    // The marker came through the reversal unbroken, so it can still be filled. Filling it
    // afterwards also keeps the digits of 12 in order.
    EXPECT_EQ(Localization::ApplyParameters(reward, {{"AMOUNT", "12"}}), "ةرهوج 12 تحبر");
    // Naming a language reads from it without changing the current one, and English text is not
    // turned round.
    EXPECT_EQ(loc.GetTranslation("Greeting", "English"), "Hello");
}

TEST(Localization, RightToLeftFixWorksLineByLine) {
    // The lines keep their order and are turned round one by one. The number moves to the other
    // end of its line but keeps its digits as 42, not 24.
    EXPECT_EQ(Localization::FixRightToLeft("اب\nجد 42"), "با\n42 دج");
    EXPECT_EQ(Localization::FixRightToLeft("plain text"), "plain text");
}

TEST(Localization, ParametersFillByNameAndLeaveUnknownMarkers) {
    struct Case {
        const char* text;
        std::vector<Parameter> parameters;
        const char* expected;
    };
    // Parameters are found by name, so their order does not matter. A filled-in value is not
    // searched again: A brings in the text {[B]}, which stays although B is given. A marker that
    // is never closed is plain text.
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
    // A later text replaces an earlier one for the same term and language.
    EXPECT_EQ(loc.GetTranslation("Greeting"), "Hi");
    EXPECT_FALSE(loc.LoadText("{not json", "broken.json"));
    EXPECT_TRUE(runtime.Logs().Contains("broken.json is not a JSON object"));
    EXPECT_FALSE(loc.LoadFile("/nonexistent/terms.json"));
    EXPECT_TRUE(runtime.Logs().Contains("cannot read the term file /nonexistent/terms.json"));
    // Only the unusable parts are left out: "Bad" has a list where its languages should be and is
    // dropped whole, while "Good" loses its number for German and keeps its English text. The load
    // still counts as done.
    EXPECT_TRUE(loc.LoadText(R"({"terms": {"Bad": ["x"], "Good": {"en": "ok", "de": 3}}})", "mixed"));
    EXPECT_FALSE(loc.HasTerm("Bad"));
    EXPECT_EQ(loc.GetTranslation("Good"), "ok");
    // The loads above brought in terms only; the languages are those of the first file.
    EXPECT_EQ(loc.Languages().size(), 4u);
}

// Counted terms: a text per plural form, chosen by the count the caller gives or by the
// parameter the term names; "other" for every number without a form of its own and for a
// count that is no number. A language without its own text falls back with its forms.
TEST_F(LocalizationTest, CountedTermsTakeTheirPluralFormFromTheCount) {
    // "count" names the parameter whose value picks the form. "Gem" names none, so its form
    // depends on the count passed to GetTranslation.
    ASSERT_TRUE(loc.LoadText(R"({"terms": {
        "Gem": {"en": {"one": "Gem", "other": "Gems"}},
        "Apples": {"en": {"count": "N", "one": "{[N]} apple", "other": "{[N]} apples"},
                   "de": {"count": "N", "one": "{[N]} Apfel", "other": "{[N]} Äpfel"}},
        "Races": {"en": {"count": "N", "one": "Finish {[N]} race", "few": "never English", "other": "Finish {[N]} races"}}}})",
                             "counted"));
    struct Case {
        const char* value;
        const char* apples;
    };
    // Only "1" takes the singular. "1,001" must not be read as far as its comma, which would give
    // 1 and "apple". The value goes into the text just as written, even when it is no number.
    for (const Case& c : {Case{"1", "1 apple"}, Case{"2", "2 apples"}, Case{"0", "0 apples"}, Case{"-1", "-1 apples"},
                          Case{"1,001", "1,001 apples"}, Case{"many", "many apples"}, Case{"", " apples"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(loc.Translate("Apples", {{"N", c.value}}), c.apples);
    }
    // The "few" text is accepted on loading but never picked for English, so 3 goes to "other".
    EXPECT_EQ(loc.Translate("Races", {{"N", "3"}}), "Finish 3 races") << "English has no few";
    EXPECT_EQ(loc.Translate("Races", {{"N", "1"}}), "Finish 1 race");
    EXPECT_EQ(loc.Translate("Apples", {}), "{[N]} apples") << "without its count the other form";
    EXPECT_EQ(loc.GetTranslation("Gem", 1), "Gem");
    EXPECT_EQ(loc.GetTranslation("Gem", 2), "Gems");
    EXPECT_EQ(loc.GetTranslation("Gem"), "Gems");
    // Its text is the same for any number, hence "1 gems".
    EXPECT_EQ(loc.Translate("Reward", {{"AMOUNT", "1"}, {"NAME", "Ann"}}), "You won 1 gems, Ann!") << "a term that is not counted";
    loc.SetLanguage("German");
    EXPECT_EQ(loc.Translate("Apples", {{"N", "1"}}), "1 Apfel");
    // "Gem" has no German text. The fallback brings over both English forms, so a count of 1 still
    // gets the singular.
    EXPECT_EQ(loc.GetTranslation("Gem", 1), "Gem") << "the English forms stand in";
    EXPECT_EQ(Localization::PluralForm("en", 1), "one");
    // English looks at the whole number, not at its last digit as some languages do.
    EXPECT_EQ(Localization::PluralForm("en", 21), "other");
}

TEST_F(LocalizationTest, PluralFormsWithoutOtherOrWithUnknownFormsAreSkipped) {
    // Forms are accepted or refused as a set: "Odd" has a good "one" and "other" but loses both to
    // the unknown "dual". In "Fine" only the German entry is unusable, so German falls back to the
    // English "b".
    ASSERT_TRUE(loc.LoadText(R"({"terms": {"NoOther": {"en": {"one": "x"}}, "Odd": {"en": {"one": "a", "other": "b", "dual": "c"}},
                                           "Fine": {"en": {"other": "b"}, "de": {"other": 3}}}})",
                             "plural-errors"));
    // The term itself is still known, so the result is an empty text rather than no value.
    EXPECT_EQ(loc.GetTranslation("NoOther"), "") << "no text without other";
    EXPECT_EQ(loc.GetTranslation("Odd"), "");
    EXPECT_EQ(loc.GetTranslation("Fine", "German"), "b");
    EXPECT_TRUE(runtime.Logs().Contains("term \"NoOther\" has a translation for \"en\" that is neither a text nor texts by plural form"));
    EXPECT_TRUE(runtime.Logs().Contains("term \"Odd\""));
}

TEST(Localization, ShippedLanguagesLoadWithEnglishFirst) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    Localization& loc = runtime.Single<Localization>();
    ASSERT_TRUE(loc.LoadFolder(kContent));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    // The name is looked up as the data spells it, brackets included.
    EXPECT_NE(loc.FindLanguage("Chinese (Simplified)"), nullptr);
}

}
