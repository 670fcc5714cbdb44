/*
 * Checks how labels turn terms into text and how the player's language and navigation settings are
 * kept. A label given a term shows its text in the current language and follows a change of
 * language, while other words are shown as they are. Terms without a text are gathered in a
 * report, and the language switcher works from the same loaded data. The navigation style belongs
 * to one game's runtime, with its own stored value and event, which is why some tests run two
 * games at once.
 */
#include "tests/support/TestGame.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/LabelSwitcher.h"
#include "core/labels/LanguageSwitcher.h"
#include "core/labels/MissingTermReport.h"
#include "core/labels/SettingsController.h"
#include "core/labels/ShowTerm.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;
using engine::l10n::Localization;
using engine::l10n::Parameter;

class LabelTest : public ::testing::Test {
protected:
    test::TestGame game;
    Localization& loc = game.runtime().Single<Localization>();

    // The gaps in the data matter to the tests. Spanish is listed but has no text, so the switcher
    // leaves it out, while French has one text, which is enough to be offered.
    void SetUp() override {
        loc.LoadText(R"({"languages": [{"name": "English", "code": "en"}, {"name": "German", "code": "de"},
                                       {"name": "French", "code": "fr"}, {"name": "Spanish", "code": "es"}],
            "terms": {"Menu_Play": {"en": "Play", "de": "Spielen"},
                      "On": {"en": "On", "de": "An", "fr": "Marche"}, "Off": {"en": "Off", "de": "Aus"},
                      "Level_Text": {"en": "Level {[LEVEL]}", "de": "Stufe {[LEVEL]}"}}})",
                     "test");
        loc.SetLanguage("English");
    }
    // Adds the text label, the parameters and the term component first, and the label that works
    // with them last. The object belongs to the scene, so the returned reference holds as long as
    // the scene does.
    DynamicLocalizedUILabel& Make(const char* name = "Label") {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<engine::ui::UILabel>();
        o.AddComponent<engine::l10n::LocalizedTermParameters>();
        o.AddComponent<engine::l10n::LocalizedTerm>();
        return o.AddComponent<DynamicLocalizedUILabel>();
    }
    static std::string Text(DynamicLocalizedUILabel& l) { return l.UiLabel()->text(); }
};

TEST_F(LabelTest, TermFollowsTheLanguageAndRawTextStaysAsItIs) {
    auto& label = Make();
    label.SetTextFromTerm("Menu_Play");
    EXPECT_EQ(Text(label), "Play");
    loc.SetLanguage("German");
    EXPECT_EQ(Text(label), "Spielen");
    label.SetTextFromTerm("Thunder Hoof");
    EXPECT_EQ(Text(label), "Thunder Hoof") << "a horse's name is no term";
    // The term component kept its term: a change of language shows it again.
    loc.SetLanguage("English");
    EXPECT_EQ(Text(label), "Play");
}

// A term handed to a label without a text in the data (absent, or empty) goes into the missing-
// term report once, with one log line; a term with a text, or an empty term, does not.
TEST_F(LabelTest, ATermShownWithoutATextIsReportedOnce) {
    // A second load adds to the data already there: Menu_Play keeps its text and so stays out of
    // the report.
    loc.LoadText(R"({"terms": {"Empty_Text": {"en": ""}}})", "test");
    auto& label = Make();
    label.SetTextFromTerm("Menu_Play");
    label.SetTextFromTerm("");
    label.SetTextFromTerm("InfoLabel_Missing");
    label.SetTextFromTerm("InfoLabel_Missing");
    label.SetTextFromTerm(Parameter{"LEVEL", "3"}, "Level_Missing");
    label.SetTextFromTerm("Empty_Text");
    // The free function feeds the same report as the label's own methods.
    QuillmoorGames::Stallwend::ShowTerm(label.gameObject(), "Title_Missing");
    const auto& report = game.runtime().Single<QuillmoorGames::Stallwend::MissingTermReport>();
    // The terms stand in the order in which they were first shown. Seven calls give four entries:
    // one term had a text, one was empty and one was a repeat.
    EXPECT_EQ(report.Terms(), (std::vector<std::string>{"InfoLabel_Missing", "Level_Missing", "Empty_Text", "Title_Missing"}));
    const auto& lines = game.runtime().Logs().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) { return l.text.find("no text for the term 'InfoLabel_Missing'") != std::string::npos; }),
              1);
}

TEST_F(LabelTest, ParametersAreFilledInAndFollowTheLanguage) {
    auto& label = Make();
    label.SetTextFromTerm(Parameter{"LEVEL", "3"}, "Level_Text");
    EXPECT_EQ(Text(label), "Level 3");
    label.SetTextFromTerm(Parameter{"LEVEL", "4"}, "Level_Text");
    EXPECT_EQ(Text(label), "Level 4") << "the second value of the same name wins";
    // The label keeps its parameter, so the German text is filled with 4 without being set again.
    loc.SetLanguage("German");
    EXPECT_EQ(Text(label), "Stufe 4");
}

TEST_F(LabelTest, ParameterFormWithMissingTermLeavesThePreviousText) {
    auto& label = Make();
    label.SetTextFromTerm("Menu_Play");
    // The form without parameters would show the unknown term as raw text. This one changes
    // nothing, so the earlier text stays.
    label.SetTextFromTerm("LEVEL", "9", "No_Such_Term");
    EXPECT_EQ(Text(label), "Play");
}

TEST_F(LabelTest, TranslationOfAnUnknownTermLogsTheError) {
    auto& label = Make();
    // This returns the stored text as it is: the placeholder is not filled in.
    EXPECT_EQ(label.GetTermTranslation("Level_Text"), "Level {[LEVEL]}");
    EXPECT_EQ(label.GetTermTranslation("Nope"), "");
    EXPECT_TRUE(game.runtime().Logs().Contains("Could not get translation for: 'Nope'. Please create term in the database"));
    EXPECT_TRUE(label.CheckIfTermExists("Menu_Play"));
    EXPECT_FALSE(label.CheckIfTermExists("Nope"));
}

TEST_F(LabelTest, LabelSwitcherShowsTheTermOfItsState) {
    GameObject& o = GameObject::Create("Switch");
    // Kept inactive while it is put together, so that the switcher's state is set before
    // activation shows its term. On an active object the components would wake as they are added,
    // ahead of that state.
    o.SetActive(false);
    o.AddComponent<engine::ui::UILabel>();
    o.AddComponent<engine::l10n::LocalizedTermParameters>();
    o.AddComponent<engine::l10n::LocalizedTerm>();
    auto& label = o.AddComponent<DynamicLocalizedUILabel>();
    auto& switcher = o.AddComponent<QuillmoorGames::Stallwend::LabelSwitcher>();
    switcher.switched = true;
    o.SetActive(true);
    EXPECT_EQ(Text(label), "On");
    // Turns the state round, from on to off, while SwitchOn sets it whatever it was.
    switcher.SwitchLabel();
    EXPECT_EQ(Text(label), "Off");
    switcher.SwitchOn();
    EXPECT_EQ(Text(label), "On");
}

// The switcher offers the languages with texts (Spanish has none here), and its arrows stand only
// while there is more than one.
TEST_F(LabelTest, LanguageSwitcherOffersTheLanguagesWithTextsAndItsArrowsOnlyForSeveral) {
    for (const bool several : {true, false}) {
        SCOPED_TRACE(several ? "several" : "one");
        // A game built later becomes the current one, so the objects created below belong to it
        // and not to the fixture's game.
        test::TestGame own;
        auto& data = own.runtime().Single<Localization>();
        data.LoadText(R"({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}],
                          "terms": {"Menu_Play": {"en": "Play"}}})",
                      "test");
        // One text in the added data is enough to turn Spanish from a listed language into an
        // offered one.
        if (several) data.LoadText(R"({"terms": {"Menu_Stop": {"es": "Parar"}}})", "more");
        GameObject& panel = GameObject::Create("Languages");
        auto& switcher = panel.AddComponent<LanguageSwitcher>();
        GameObject& down = GameObject::Create("Down", &panel.transform());
        GameObject& up = GameObject::Create("Up", &panel.transform());
        // Wired before the first frame, in which the switcher fills its list and shows or hides
        // the arrows.
        switcher.arrows = {engine::Ref<GameObject>(&down), engine::Ref<GameObject>(&up)};
        own.RunFrames(1);
        const std::vector<std::string> offered =
            several ? std::vector<std::string>{"English", "Spanish"} : std::vector<std::string>{"English"};
        EXPECT_EQ(switcher.languages, offered);
        EXPECT_EQ(down.activeSelf(), several);
        EXPECT_EQ(up.activeSelf(), several);
    }
}

TEST_F(LabelTest, LanguageSwitcherWrapsAtBothEnds) {
    auto& label = Make();
    label.SetTextFromTerm("Menu_Play");
    auto& switcher = GameObject::Create("Languages").AddComponent<LanguageSwitcher>();
    game.RunFrames(1);
    ASSERT_EQ(switcher.languages, (std::vector<std::string>{"English", "German", "French"}));
    // From English, at index 0, down wraps to French at index 2. Up then wraps back to 0, and once
    // more up gives German at index 1.
    switcher.ChangeLanguageDown();
    EXPECT_EQ(loc.CurrentLanguage(), "French");
    EXPECT_TRUE(game.runtime().Logs().Contains("Language set to:French"));
    switcher.ChangeLanguageUp();
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    switcher.ChangeLanguageUp();
    EXPECT_EQ(Text(label), "Spielen");
}

// Each game keeps its own style and event, whichever game is current when it is asked.
TEST(SettingsController, EachGameKeepsItsOwnNavigationStyle) {
    test::TestGame first;
    engine::Runtime& own = first.runtime();
    test::TestGame second;  // current from here on
    std::vector<bool> seenByFirst;
    auto token =
        SettingsController::Of(own).NavigationTypeChanged().Subscribe([&](bool v) { seenByFirst.push_back(v); });
    SettingsController::Of(own).ToggleStandardNavigation(false);
    EXPECT_FALSE(own.GetArrayPrefs().GetBool(SettingsController::STANDARD_NAVIGATION_KEY, true));
    // Has to stand before the next line: asking for a style that is absent stores the default,
    // which would create the key.
    EXPECT_FALSE(second.runtime().GetPrefs().HasKey(SettingsController::STANDARD_NAVIGATION_KEY));
    EXPECT_TRUE(SettingsController::Of(second.runtime()).StandardNavigationEnabled());
    EXPECT_FALSE(SettingsController::Of(own).StandardNavigationEnabled());
    // The first game's listener must not hear this, so its list still holds the one false from its
    // own change.
    SettingsController::Of(second.runtime()).ToggleStandardNavigation(true);
    EXPECT_EQ(seenByFirst, std::vector<bool>{false});
}

TEST(SettingsController, AbsentNavigationStyleReadsTapAndIsStored) {
    test::TestGame game;
    EXPECT_FALSE(game.runtime().GetPrefs().HasKey(SettingsController::STANDARD_NAVIGATION_KEY));
    // Reading is not free of effects: the default is written to the store, so the key exists from
    // here on.
    EXPECT_TRUE(SettingsController::Of(game.runtime()).StandardNavigationEnabled());
    EXPECT_TRUE(game.runtime().GetPrefs().HasKey(SettingsController::STANDARD_NAVIGATION_KEY));
    std::vector<bool> seen;
    auto token =
        SettingsController::Of(game.runtime()).NavigationTypeChanged().Subscribe([&](bool v) { seen.push_back(v); });
    SettingsController::Of(game.runtime()).ToggleStandardNavigation(false);
    EXPECT_FALSE(SettingsController::Of(game.runtime()).StandardNavigationEnabled());
    EXPECT_EQ(seen, std::vector<bool>{false});
}

}
