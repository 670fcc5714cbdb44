/*
 * Checks that a label follows the localized term on its GameObject through language changes,
 * parameter changes, deactivation and destruction. The fixture builds one label and loads the
 * terms from a JSON file beside this source; a test then adds the term component itself, sets a
 * term and reads the text back from the label. The tests share no term component, but within a
 * test the label, the term and the Localization singleton act on each other.
 */
#include "tests/engine/ui/UITestWorld.h"
#include "tests/support/SourceRoot.h"

#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"

#include <filesystem>

namespace engine::uitest {
namespace {

class LocalizedTermTest : public ::testing::Test, public UIWorld {
protected:
    l10n::Localization& loc = rt.Single<l10n::Localization>();
    // Members initialise in declaration order, so labelObject must stay above label, which is
    // added to it.
    GameObject& labelObject = GameObject::Create("Title", &root.transform());
    ui::UILabel& label = labelObject.AddComponent<ui::UILabel>();

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing JSON file
        // shows up here rather than as wrong label texts.
        ASSERT_TRUE(loc.LoadFile(test::SourceFile("tests/engine/l10n/LocalizedTermTest.cpp").parent_path() / "terms-test.json"));
    }
};

TEST_F(LocalizedTermTest, ShownTermTranslatesAgainWhenTheLanguageChanges) {
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    term.SetTerm("Greeting");
    EXPECT_EQ(label.text(), "Hello");
    loc.SetLanguage("German");
    EXPECT_EQ(label.text(), "Hallo");
}

TEST_F(LocalizedTermTest, InactiveLabelCatchesUpWhenActivated) {
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    term.SetTerm("Greeting");
    labelObject.SetActive(false);
    loc.SetLanguage("German");
    // While inactive, the label keeps the text of the old language; activating it is what brings
    // the new one.
    EXPECT_EQ(label.text(), "Hello");
    labelObject.SetActive(true);
    EXPECT_EQ(label.text(), "Hallo");
}

TEST_F(LocalizedTermTest, MissingTermLeavesTheLabelAlone) {
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    // The text is set before the term, so a failed lookup that cleared the label would be noticed.
    label.SetText("Starlight");
    term.SetTerm("Starlight");
    EXPECT_EQ(label.text(), "Starlight");
    EXPECT_EQ(term.translation(), "");
}

// A label of a counted term shows the form for its count parameter and changes form with it.
TEST_F(LocalizedTermTest, ACountedTermShowsTheFormOfItsCount) {
    // The "count" entry names the parameter that picks the form: N = 1 takes "one", N = 3 takes
    // "other".
    ASSERT_TRUE(loc.LoadText(R"({"terms": {"Apples": {"en": {"count": "N", "one": "Feed {[N]} apple", "other": "Feed {[N]} apples"}}}})",
                             "counted"));
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    auto& parameters = labelObject.AddComponent<l10n::LocalizedTermParameters>();
    parameters.SetParameterValue("N", "1", false);
    term.SetTerm("Apples");
    EXPECT_EQ(label.text(), "Feed 1 apple");
    // SetTerm is not called again, so the parameter change alone has to refresh the label.
    parameters.SetParameterValue("N", "3");
    EXPECT_EQ(label.text(), "Feed 3 apples");
}

TEST_F(LocalizedTermTest, ParametersFillTheTranslationAndFollowTheLanguage) {
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    auto& parameters = labelObject.AddComponent<l10n::LocalizedTermParameters>();
    parameters.SetParameterValue("NAME", "Ann", false);
    parameters.SetParameterValue("AMOUNT", "3");
    term.SetTerm("Reward");
    EXPECT_EQ(label.text(), "You won 3 gems, Ann!");
    parameters.SetParameterValue("AMOUNT", "7");
    EXPECT_EQ(label.text(), "You won 7 gems, Ann!") << "the second value of a name wins";
    // The German text puts the name before the amount, so values must be matched by name and not
    // by position.
    loc.SetLanguage("German");
    EXPECT_EQ(label.text(), "Ann, du hast 7 Edelsteine!");
    EXPECT_EQ(parameters.GetParameterValue("NAME"), "Ann");
    EXPECT_FALSE(parameters.HasParameter("OTHER"));
}

TEST_F(LocalizedTermTest, DestroyedTermStopsListening) {
    auto& term = labelObject.AddComponent<l10n::LocalizedTerm>();
    term.SetTerm("Greeting");
    Object::Destroy(labelObject);
    Frames(1);
    loc.SetLanguage("German");
    // Zero holds only while nothing else in the fixture subscribes to language changes.
    EXPECT_EQ(loc.LanguageChanged().SubscriberCount(), 0u);
}

}
}
