/*
 * Drives the prototype of the interface in its own scene, where numbered groups of anchors are
 * brought in and taken out around a home group, number 1. A test calls the driver, lets the timed
 * moves run, and asks which groups, dialog or reward are there. The framework's canChangeGUI flag
 * is shared state: while it is false, guarded operations move nothing.
 */
#include "tests/support/TestGame.h"

#include "core/flow/TransDDOL.h"
#include "mainscene/prototype/TempGUICallerScript.h"
#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"

#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using QuillmoorGames::Stallwend::UIFramework;

class PrototypeDriverTest : public ::testing::Test {
protected:
    test::TestGame game;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the accessors below can
        // dereference what they find in the scene.
        ASSERT_TRUE(game.LoadScene("UIPrototype"));
        game.RunFor(1.0);
    }
    TempGUICallerScript& Driver() { return *game.Find<TempGUICallerScript>(); }
    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    // A group is shown when at least one child of one of its anchors is switched on. Empty anchors
    // are skipped; the anchors' own state isn't looked at.
    static bool Shown(const TempGUICallerScript::Group& group) {
        for (const auto& anchor : group)
            for (int i = 0; anchor && i < anchor->transform().childCount(); ++i)
                if (anchor->transform().GetChild(i)->gameObject().activeSelf()) return true;
        return false;
    }
    bool Shown(int n) { return Shown(Driver().UiGroup(n)); }
    // The reward's first child carries its visible state. With no reward object the answer is
    // false, not a crash.
    bool RewardShown() {
        GameObject* reward = Framework().reward.Get();
        return reward && reward->transform().GetChild(0)->gameObject().activeSelf();
    }
};

TEST_F(PrototypeDriverTest, TheStartShowsOnlyTheHomeGroup) {
    EXPECT_TRUE(Shown(1));
    for (int n = 2; n <= 6; ++n) EXPECT_FALSE(Shown(n)) << n;
    EXPECT_FALSE(Shown(Driver().uiGroupShopHorses));
}

TEST_F(PrototypeDriverTest, GuardedOperationsWaitWhileAShowRunsAndTheOthersAct) {
    // Set by hand to stand for a show in progress; the three calls below must then leave the home
    // group in place and make no dialog.
    Framework().canChangeGUI = false;
    Driver().ShowShop();
    Driver().OpenDialog1();
    Driver().GlobalLevelUp();
    game.RunFor(1.5);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Driver().shopMode, 1) << "the mode is set even when the change is not allowed";
    EXPECT_EQ(engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::DialogPanel>(), nullptr);
    Driver().Reward();
    game.RunFor(0.5);
    EXPECT_FALSE(Shown(1)) << "the reward is not guarded";
    EXPECT_TRUE(RewardShown());
}

TEST_F(PrototypeDriverTest, TheShopsTabsMoveByMode) {
    Driver().CloseShop(); // before any ShowShop: nothing, group 1 included
    game.RunFor(0.5);
    EXPECT_TRUE(Shown(1));
    Driver().ShowShop();
    game.RunFor(1.0);
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(Shown(Driver().uiGroupShopHorses));
    EXPECT_TRUE(Driver().shopHorses.front()->activeSelf());
    // The tab change moves the two shop groups and also switches the horse models off, as front()
    // shows below.
    Driver().ClickShopRace();
    game.RunFor(1.0);
    EXPECT_FALSE(Shown(Driver().uiGroupShopHorses));
    EXPECT_TRUE(Shown(Driver().uiGroupShopRaceShop));
    EXPECT_FALSE(Driver().shopHorses.front()->activeSelf());
    Driver().ClickShopRace(); // the current tab's button moves nothing
    game.RunFor(1.0);
    EXPECT_TRUE(Shown(Driver().uiGroupShopRaceShop));
    Driver().ClickShopHorse();
    game.RunFor(1.0);
    EXPECT_FALSE(Shown(Driver().uiGroupShopRaceShop));
    EXPECT_TRUE(Shown(Driver().uiGroupShopHorses));
    Driver().CloseShop();
    game.RunFor(1.0);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(1));
    // The mode outlives the shop: it is still 1, the horse tab's value, after the close.
    EXPECT_EQ(Driver().shopMode, 1);
}

// Counted from the call: group 3 is up at 1.0 s, the reward has replaced it by 2.6 s, and by 4.6 s
// the reward is gone and groups 1 and 4 stand.
TEST_F(PrototypeDriverTest, ThePostRaceSequenceRunsOnItsTimes) {
    Driver().ShowPostRace();
    game.RunFor(1.0);
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(RewardShown());
    game.RunFor(1.6);
    EXPECT_FALSE(Shown(3));
    EXPECT_TRUE(RewardShown());
    game.RunFor(2.0);
    EXPECT_FALSE(RewardShown());
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(4));
}

// Every sample dialog leaves by its close button as by "No": the home group comes back.
TEST_F(PrototypeDriverTest, EveryWayOutOfADialogBringsTheHomeGroupBack) {
    using Open = void (TempGUICallerScript::*)();
    using QuillmoorGames::Stallwend::DialogPanel;
    const struct {
        const char* name;
        Open open;
        // Chooses the way out: true taps button1, the "No" button, false taps the close button.
        bool byNo;
    } cases[] = {{"dialog 1, close", &TempGUICallerScript::OpenDialog1, false},
                 {"dialog 1, no", &TempGUICallerScript::OpenDialog1, true},
                 {"dialog 2, close", &TempGUICallerScript::OpenDialog2, false},
                 {"dialog 3, close", &TempGUICallerScript::OpenDialog3, false},
                 {"enjoying, close", &TempGUICallerScript::Enjoying, false},
                 {"enjoying, no", &TempGUICallerScript::Enjoying, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (Driver().*c.open)();
        game.RunFor(1.0);
        // Looked up anew in each turn, since the dialog of the turn before is gone.
        auto* dialog = engine::Object::FindObjectOfType<DialogPanel>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(Shown(1));
        // A tap on the object rather than a direct OnClick, so the button must also be reachable
        // on the screen.
        ASSERT_TRUE(game.Tap((c.byNo ? dialog->button1 : dialog->closeButton)->gameObject()));
        game.RunFor(1.5);
        EXPECT_EQ(engine::Object::FindObjectOfType<DialogPanel>(), nullptr);
        EXPECT_TRUE(Shown(1));
    }
}

// The dialog to close is the one made last; "Yes" goes to the main scene through the router.
TEST_F(PrototypeDriverTest, TheDialogsAnswersCloseItOrGoToTheMainScene) {
    Driver().OpenDialog1();
    game.RunFor(1.0);
    auto* dialog = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::DialogPanel>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(1));
    dialog->button1->OnClick(); // "No"
    game.RunFor(1.0);
    EXPECT_EQ(engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::DialogPanel>(), nullptr);
    EXPECT_TRUE(Shown(1));

    Driver().ButtonClick("Yes", "");
    EXPECT_TRUE(game.runtime().Logs().Contains("no scene router")) << "without a router it only logs";
    // Supplies the router that the first "Yes" had to do without; the frame after it lets the
    // component start.
    GameObject& keep = GameObject::Create("ScriptsDDOL");
    keep.AddComponent<QuillmoorGames::Stallwend::TransDDOL>();
    game.RunFrames(1);
    Driver().ButtonClick("Yes", "");
    game.RunFor(3.0);
    // The place reached isn't named, since the change may still be under way after 3 s; it is
    // enough that the prototype scene has been left and that "MainView" isn't the active one.
    EXPECT_NE(game.runtime().GetSceneManager().GetActiveScene().name, "MainView");
    EXPECT_NE(game.runtime().GetSceneManager().GetActiveScene().name, "UIPrototype");
}

TEST_F(PrototypeDriverTest, ACelebrationBringsItsGroupAndItsHideClearsTheEffects) {
    Driver().GlobalLevelUp();
    EXPECT_FALSE(GameObject::FindGameObjectsWithTag("UIParticleEffect").empty());
    // The effects are there at once, but the group comes later: not yet at 0.9 s, there at 1.4 s.
    game.RunFor(0.9);
    EXPECT_FALSE(Shown(4));
    game.RunFor(0.5);
    EXPECT_TRUE(Shown(4));
    Driver().HideGlobalLevelUp();
    game.RunFor(1.0);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("UIParticleEffect").empty());
    EXPECT_FALSE(Shown(4));
    EXPECT_TRUE(Shown(1));
}

}
