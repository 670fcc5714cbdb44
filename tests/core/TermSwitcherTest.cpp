/*
 * Checks a component that swaps a label's localized term for TempTerm when the space key goes
 * down. Each test makes an object, lets one frame pass so the component starts and finds the term
 * beside it, then injects key events and steps a frame to have them seen. An injected key stays
 * held until its release is injected, so a second press in the same test needs a release and a
 * frame in between.
 */
#include "tests/support/TestGame.h"

#include "core/labels/TermSwitcher.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::input::Input;
using engine::l10n::LocalizedTerm;

class TermSwitcherTest : public ::testing::Test {
protected:
    test::TestGame game;

    void SetUp() override {
        auto& loc = game.runtime().Single<engine::l10n::Localization>();
        // Both terms have an English text, so a switch shows in the label as well as in the term's
        // name.
        loc.LoadText(R"({"languages": [{"name": "English", "code": "en"}],
            "terms": {"Menu_Play": {"en": "Play"}, "TempTerm": {"en": "Temporary"}}})",
                     "test");
        loc.SetLanguage("English");
    }

    // A label showing "Menu_Play", with the switcher beside its term component.
    LocalizedTerm& MakeLabel() {
        GameObject& o = GameObject::Create("Label");
        o.AddComponent<engine::ui::UILabel>();
        auto& term = o.AddComponent<LocalizedTerm>();
        term.SetTerm("Menu_Play");
        o.AddComponent<TermSwitcher>();
        // The switcher looks for its term component when it starts, so this frame must run before
        // any key press.
        game.RunFrames(1);
        return term;
    }
    void Press(const char* key) {
        Input::Current().InjectKeyDown(key);
        game.RunFrames(1);
    }
};

TEST_F(TermSwitcherTest, SpaceGoingDownShowsTempTerm) {
    LocalizedTerm& term = MakeLabel();
    ASSERT_EQ(game.Label("Label"), "Play");
    Press("space");
    EXPECT_EQ(term.term(), "TempTerm");
    EXPECT_EQ(game.Label("Label"), "Temporary");
}

TEST_F(TermSwitcherTest, OtherKeysAndNoKeysLeaveTheTerm) {
    LocalizedTerm& term = MakeLabel();
    game.RunFrames(3);
    Press("return");
    Press("a");
    EXPECT_EQ(term.term(), "Menu_Play");
    EXPECT_EQ(game.Label("Label"), "Play");
}

TEST_F(TermSwitcherTest, HoldingSpaceSwitchesOnlyInTheFrameItGoesDown) {
    LocalizedTerm& term = MakeLabel();
    Press("space");
    ASSERT_EQ(term.term(), "TempTerm");
    // Putting the old term back while space is still held exposes any repeat: were the held key
    // enough, the next three frames would switch it again.
    term.SetTerm("Menu_Play");
    game.RunFrames(3);
    EXPECT_EQ(term.term(), "Menu_Play");
    Input::Current().InjectKeyUp("space");
    game.RunFrames(1);
    Press("space");
    EXPECT_EQ(term.term(), "TempTerm");
}

TEST_F(TermSwitcherTest, ADisabledSwitcherLeavesTheTerm) {
    LocalizedTerm& term = MakeLabel();
    term.GetComponent<TermSwitcher>()->SetEnabled(false);
    Press("space");
    EXPECT_EQ(term.term(), "Menu_Play");
    // The key went down while the switcher was off. Without this release the next press would not
    // count as going down.
    Input::Current().InjectKeyUp("space");
    game.RunFrames(1);
    term.GetComponent<TermSwitcher>()->SetEnabled(true);
    Press("space");
    EXPECT_EQ(term.term(), "TempTerm");
}

TEST_F(TermSwitcherTest, WithoutATermComponentSpaceDoesNothing) {
    GameObject& o = GameObject::Create("Bare");
    o.AddComponent<TermSwitcher>();
    game.RunFrames(1);
    Press("space");
    // Added after the scene started: the switcher took its term component at the start only.
    auto& late = o.AddComponent<LocalizedTerm>();
    late.SetTerm("Menu_Play");
    Input::Current().InjectKeyUp("space");
    game.RunFrames(1);
    Press("space");
    EXPECT_EQ(late.term(), "Menu_Play");
}

TEST_F(TermSwitcherTest, ADestroyedTermComponentIsLeftAlone) {
    LocalizedTerm& term = MakeLabel();
    engine::Object::Destroy(term);
    // The removal takes effect by the end of this frame, so the switcher then holds a reference to
    // a component that no longer exists.
    game.RunFrames(1);
    Press("space");
    EXPECT_EQ(game.Label("Label"), "Play");
}

}
