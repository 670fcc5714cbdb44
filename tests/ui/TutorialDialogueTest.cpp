/*
 * Drives the tutorial message box in a small scene built by hand, checking its texts, its position
 * and its two events. Showing a message sets the texts and the anchor position at once, while the
 * labels come up later through the UI framework, so the tests read some results straight after a
 * call and others after running time. Anchor i stands at x = 10 * i, which lets the x coordinate
 * tell which anchor was taken.
 */
#include "scenes/GameScenes.h"
#include "scenes/PanelKit.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestGame.h"
#include "ui/UIFramework.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

using stallwend::scenes::MakeLocalizedLabel;
using stallwend::scenes::MakePopItem;

// The message box as a scene holds it: a UI framework panel whose items are the two labels,
// six anchors, and the UI framework that moves it.
class TutorialDialogueTest : public ::testing::Test {
protected:
    test::TestGame game;
    // Null until the scene builder has run, and owned by the scene object it sits on.
    TutorialDialogue* box = nullptr;

    void SetUp() override {
        ASSERT_TRUE(stallwend::scenes::LoadGameContent(game.runtime()));
        // The builder runs when the scene is loaded at the end of SetUp. It makes the framework
        // and both labels before adding the dialogue, which has to find them by itself, since
        // nothing here assigns those references.
        game.runtime().GetSceneManager().Register("Box", [this](engine::Scene&) {
            engine::GameObject::Create("Scripts").AddComponent<QuillmoorGames::Stallwend::UIFramework>();
            auto& object = engine::GameObject::Create("TutorialDialogue");
            MakeLocalizedLabel(MakePopItem(object, TutorialDialogue::TITLE_LABEL));
            MakeLocalizedLabel(MakePopItem(object, TutorialDialogue::DIALOGUE_LABEL));
            box = &object.AddComponent<TutorialDialogue>();
            for (int i = 0; i < 6; ++i) {
                auto& anchor = engine::GameObject::Create("Anchor_" + std::to_string(i));
                anchor.transform().SetPosition({static_cast<float>(i) * 10.0f, 5.0f, 0.0f});
                box->dialogueAnchors.emplace_back(&anchor);
            }
        });
        ASSERT_TRUE(game.LoadScene("Box"));
    }
    // Find is dereferenced unchecked, so the name must be that of an existing child. The result is
    // the item's own active flag, whatever the state of its parents.
    bool Shown(const char* item) { return box->transform().Find(item)->gameObject().activeSelf(); }
    std::string Text(const char* item) {
        return box->transform().Find(item)->gameObject().GetComponent<engine::ui::UILabel>()->text();
    }
};

TEST_F(TutorialDialogueTest, FindsItsLabelsAndShowsTheTermsAtTheAnchor) {
    ASSERT_NE(box->titleLabel.Get(), nullptr);
    ASSERT_NE(box->dialogueLabel.Get(), nullptr);
    ASSERT_NE(box->uiFramework.Get(), nullptr);
    EXPECT_FALSE(Shown(TutorialDialogue::TITLE_LABEL));
    box->ShowMessage("Storyboard_Title", "Storyboard_Welcome", 3);
    EXPECT_EQ(Text(TutorialDialogue::TITLE_LABEL), "Stallwend");
    EXPECT_EQ(Text(TutorialDialogue::DIALOGUE_LABEL), "Welcome to Stallwend, where horses roam free.");
    EXPECT_FLOAT_EQ(box->transform().position().x, 30.0f);
    // 0.2 s is short of the quarter second delay and the 0.4 s reached by the next run is past it,
    // so the two checks sit on either side of the moment the labels appear.
    game.RunFor(0.2);
    EXPECT_FALSE(Shown(TutorialDialogue::TITLE_LABEL)) << "moves in after a quarter second";
    game.RunFor(0.2);
    EXPECT_TRUE(Shown(TutorialDialogue::TITLE_LABEL));
    EXPECT_TRUE(Shown(TutorialDialogue::DIALOGUE_LABEL));
}

TEST_F(TutorialDialogueTest, AnchorsOutsideTheArrayLeaveTheBoxAndANewMessageReplacesTheTexts) {
    test::EventRecorder<> changed(box->TextChanged);
    test::EventRecorder<> closed(box->DialogueClosed);
    struct Case {
        int anchor;
        float x;
    } cases[] = {{2, 20.0f}, {-1, 20.0f}, {6, 20.0f}, {5, 50.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        box->SetPosition(c.anchor);
        EXPECT_FLOAT_EQ(box->transform().position().x, c.x);
    }
    box->ShowMessage("Storyboard_Title", "Storyboard_Welcome", 1);
    game.RunFor(0.5);
    // Anchor 7 does not exist, so the box keeps x = 10 from anchor 1 while its texts still change.
    box->ShowMessage("Storyboard_Skip", "Storyboard_ThisIsHome", 7);
    EXPECT_EQ(Text(TutorialDialogue::TITLE_LABEL), "Skip");
    EXPECT_FLOAT_EQ(box->transform().position().x, 10.0f);
    EXPECT_EQ(changed.Count(), 2u);
    EXPECT_EQ(closed.Count(), 0u) << "a new message replaces the one on screen without closing it";
    game.RunFor(0.5);
    EXPECT_TRUE(Shown(TutorialDialogue::TITLE_LABEL));
    box->CloseMessage();
    // The event is raised by the call itself, before the labels have had time to move out.
    EXPECT_EQ(closed.Count(), 1u);
    game.RunFor(1);
    EXPECT_FALSE(Shown(TutorialDialogue::TITLE_LABEL));
}

}
