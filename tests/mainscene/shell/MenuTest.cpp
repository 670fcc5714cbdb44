/*
 * Checks the menu panel and the component that routes a button's click by its object's name and
 * its label. The menu tests store level, race tutorial and ban before the load, open the menu
 * through the shell or call it directly, and read its labels, locks and toasts. The router tests
 * build their buttons by hand in the running scene, click them, and look at what changed: stables
 * owned, the button's own state, or a toast.
 */
#include "tests/mainscene/shell/ShellFixture.h"

#include "core/banks/XPandLevelBank.h"
#include "core/flow/KeepOpenSource.h"
#include "core/labels/LabelSwitcher.h"
#include "mainscene/shell/ButtonClick.h"

#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "engine/ui/UILabel.h"

namespace shelltest {
namespace {

class MenuTest : public ShellScene {
protected:
    // Brings the running game to a level by adding the XP still lacking. The curve is indexed from
    // level - 1, so Level(5) reads entry 4, and level must be at least 1.
    void Level(int level) {
        XPandLevelBank& bank = Hub().XpAndLevelBank();
        bank.AddPlayerXP(DifficultyCurves::PlayerXPandLevelCurve[level - 1] - bank.GetPlayerXP());
    }
    // The raw text with markup as written; the test of a name with colour tags reads visibleText
    // instead, which is what gets drawn.
    std::string RoomLine() { return Menu().roomNameLabel->text(); }
    std::string EnergyLabel(int i) { return Menu().energyCostLabels[static_cast<std::size_t>(i)]->text(); }
};

// The three race locks: a locked mode shows its toast and starts nothing.
struct LockCase {
    int level;
    // Stored under "RacingTutorialIsDirty" before the load; true means that the race tutorial has
    // been entered.
    bool raceTutorialEntered;
    // The expected state of the three modes: true for open, false for locked with a toast.
    bool offline, online, freeRun;
};

class RaceLockTest : public MenuTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RaceLockTest, TheRaceLocksByLevelAndRaceTutorial) {
    const LockCase c = GetParam();
    // Both values go in before the load, so the locks are checked as the menu sets them at its
    // start.
    StoreLevel(c.level);
    Protected().SetBool("RacingTutorialIsDirty", c.raceTutorialEntered);
    LoadShell();
    EXPECT_EQ(Menu().canOfflineRace, c.offline);
    EXPECT_EQ(Menu().canGoOnlineRacing, c.online);
    EXPECT_EQ(Menu().canGoFreerun, c.freeRun);
    // One toast at a time: each refusal is read after the last one has gone.
    const auto refused = [&](void (MenuUI::*race)(), const char* toast) {
        (Menu().*race)();
        game.RunFrames(1);
        EXPECT_EQ(Toast(), toast);
        // Long enough for the toast to go, so that the next refusal can't be mistaken for this
        // one.
        game.RunFor(5.0);
    };
    if (!c.offline) refused(&MenuUI::OfflineRace, "Reach the next level to unlock this race");
    if (!c.online) refused(&MenuUI::LiveRace, "Reach the next level to unlock this race");
    if (!c.freeRun) refused(&MenuUI::FreeRun, "Complete the racing lesson to unlock the free run");
    // The scene is unchanged, so none of the refused calls has started a race.
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "MainScene");
}

// The two conditions are independent: level 2 opens the offline race alone, while the race
// tutorial at level 1 opens the other two and leaves the offline race locked.
INSTANTIATE_TEST_SUITE_P(Locks, RaceLockTest,
                         ::testing::Values(LockCase{1, false, false, false, false}, LockCase{2, false, true, false, false},
                                           LockCase{1, true, false, true, true}, LockCase{3, true, true, true, true}));

TEST_F(MenuTest, TheFirstLevelUpOpensTheOfflineRaceAndTheEnergyLabelsFollowTheLevel) {
    StoreLevel(1);
    LoadShell();
    EXPECT_FALSE(Menu().canOfflineRace);
    EXPECT_EQ(EnergyLabel(0), "5");
    EXPECT_EQ(EnergyLabel(2), "5");
    // The menu must follow the level while the scene runs: lock and label are read right after the
    // XP is added, with no frame between.
    Level(5);
    EXPECT_TRUE(Menu().canOfflineRace);
    // This table is indexed by the level itself, entry 5 for level 5, unlike the XP curve with its
    // level - 1.
    EXPECT_EQ(EnergyLabel(1), std::to_string(DifficultyCurves::RequiredEnergyToRace[5]));
}

TEST_F(MenuTest, AStartAtALaterLevelOpensTheOfflineRaceAtOnce) {
    StoreLevel(3);
    LoadShell();
    EXPECT_TRUE(Menu().canOfflineRace);
    EXPECT_FALSE(Menu().canGoOnlineRacing) << "until the race tutorial has been entered";
    EXPECT_EQ(EnergyLabel(0), "5");
}

TEST_F(MenuTest, TheRoomLineOfflineAndOnline) {
    LoadShell();
    EXPECT_EQ(RoomLine(), "Current Room name: Offline\nYou are currently offline");
    EXPECT_FALSE(Menu().roomNameLabel->supportEncoding()) << "the players' own text, markup off";
}

TEST_F(MenuTest, TheRoomLineShowsTheNameAsWritten) {
    // The scene is loaded without a room, so the test can create one with a name of its own.
    withRoom = false;
    LoadShell();
    auto& client = game.runtime().Single<engine::net::Client>();
    ASSERT_TRUE(client.SetOfflineMode(true));
    ASSERT_TRUE(client.CreateRoom("MAIN 000001 [ff0000]Red[-] room"));
    game.RunFrames(1);
    // Called by hand to write the line for the room just created.
    Menu().SetRoomInfo();
    // The line drops the leading "MAIN 000001 " and keeps the colour tags as plain characters, so
    // a name can't colour the label.
    EXPECT_EQ(Menu().roomNameLabel->visibleText(), "Current Room name: [ff0000]Red[-] room\nYou are currently offline");
}

TEST_F(MenuTest, TheShowHoldsTheGameOpenAndHidesTheRateButtonOfABannedPlayer) {
    // The chat keeps the ban flag in step with its own ban, which here runs another hour.
    Protected().SetBool("PlayerIsBanned", true);
    // Date(60) lies an hour ahead. With the ban run out, the chat could clear the flag and the
    // rate button would stay.
    Protected().SetString("ChatBanLiftTime", Date(60));
    LoadShell();
    int holds = 0, ends = 0;
    KeepOpenSource& source = Menu();
    auto a = source.KeepOpenStarted().Subscribe([&] { ++holds; });
    auto b = source.KeepOpenEnded().Subscribe([&] { ++ends; });
    Shell().ShowMenuUI();
    game.RunFor(1.0);
    EXPECT_EQ(holds, 1);
    EXPECT_FALSE(Menu().rateButton->activeSelf());
    EXPECT_TRUE(Menu().showing());
    Shell().HideMenuUI();
    // Read with no time run: the hold on the game must end within the hide call, once for the one
    // start.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Menu().showing());
}

TEST_F(MenuTest, TheRateButtonShowsOnlyWithItsTab) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1.0);
    // activeSelf tells of the button's own flag, whereas Find below also needs its parents to be
    // active. That is how the button can be on and still not be found under a tab that isn't
    // current.
    ASSERT_TRUE(Menu().rateButton->activeSelf());
    const auto rateShown = [] { return GameObject::Find("RateButton") != nullptr; };
    EXPECT_FALSE(rateShown()) << "the races tab is current";
    Menu().menuTabs->ShowTab(2);
    game.RunFor(1.0);
    EXPECT_TRUE(rateShown()) << "the settings tab holds it";
    Shell().HideMenuUI();
    game.RunFor(1.0);
    EXPECT_FALSE(rateShown());
}

TEST_F(MenuTest, FreePrizesRefuseAPlayerUnder13) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1.0);
    // The refusal leaves the menu open; the later call, once the age flag is set, closes it and
    // shows the links panel in its place.
    Menu().FreePrize();
    game.RunFrames(1);
    EXPECT_EQ(Toast(), "This is not available for players under 13");
    EXPECT_TRUE(Menu().showing());
    // Changed in the running scene: the flag is read at the click, not just when the menu starts.
    Arrays().SetBool("PlayerOver13", true);
    Menu().FreePrize();
    game.RunFor(1.0);
    EXPECT_FALSE(Menu().showing());
    EXPECT_TRUE(Shown(Menu().socialMediaLinksPanel));
    Menu().CloseSocialMediaLinks();
    game.RunFor(1.0);
    EXPECT_FALSE(Shown(Menu().socialMediaLinksPanel));
    EXPECT_TRUE(MapShown());
}

TEST_F(MenuTest, ShortcutsCloseTheMenuAndActHalfASecondLater) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1.0);
    Menu().Stables();
    EXPECT_FALSE(Menu().showing());
    // 0.45 s and 0.55 s lie on either side of the half second, so both too early and too late
    // would fail.
    game.RunFor(0.45);
    EXPECT_FALSE(Shell().showingStableView);
    game.RunFor(0.1);
    EXPECT_TRUE(Shell().showingStableView);

    Shell().ShowMenuUI();
    Menu().NextLevelUnlocks();
    game.RunFor(0.6);
    EXPECT_TRUE(calls.Has("progress.Show"));
    Shell().ShowMenuUI();
    Menu().Quests();
    // Two delays add up: half a second after the menu closes, and half a second more as the quest
    // log waits for the stables to be left. 1.2 s covers both, the 0.6 s used above would not.
    game.RunFor(1.2);
    EXPECT_TRUE(calls.Has("quests.Show")) << "from the stables view, after its own switch";
}

TEST_F(MenuTest, TheSwitchesFlipAndShowTheirLabels) {
    LoadShell();
    Shell().ShowMenuUI();
    // switched is true for on, so the sound starts unmuted and one click turns it off.
    EXPECT_TRUE(Menu().soundOnOffLabel->switched);
    Menu().SoundSwitch();
    EXPECT_FALSE(Menu().soundOnOffLabel->switched);
    EXPECT_TRUE(SoundManager::Instance()->SfxMuted());
    Menu().MusicSwitch();
    EXPECT_FALSE(Menu().musicOnOffLabel->switched);
}

// --- the click router ---

class ClickRouterTest : public ShellScene {
protected:
    // Builds a button with one child per entry. An empty string gives a child without a label, an
    // empty list gives no child at all. The router is added last, when the children are there, and
    // a frame runs before the button is used.
    engine::ui::UIButton& RoutedButton(const std::string& name, const std::vector<std::string>& childLabels) {
        GameObject& object = GameObject::Create(name);
        auto& button = object.AddComponent<engine::ui::UIButton>();
        for (const auto& text : childLabels) {
            GameObject& child = GameObject::Create("Child", &object.transform());
            if (!text.empty()) child.AddComponent<engine::ui::UILabel>().SetText(text);
        }
        object.AddComponent<ButtonClick>();
        game.RunFrames(1);
        return button;
    }
};

TEST_F(ClickRouterTest, TheRulesByNameAndLabel) {
    StoreLevel(7);
    StoreGems(1000);
    LoadShell();
    const int stables = Model().GetOwnedStablesCount();
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        int stablesBought;
    };
    // The name is judged first: "CloseDialog" and "SkipDelayButton" buy nothing even with the
    // right label. Otherwise both words must be in a single label; a second label or none at all
    // also stops the purchase.
    for (const Case& c : {Case{"CloseDialog", {"Buy Stable"}, 0}, Case{"SkipDelayButton", {"Buy Stable"}, 0},
                          Case{"AnyButton", {"Buy a Stable"}, 1}, Case{"AnyButton", {"Stable"}, 0},
                          Case{"AnyButton", {"Buy Stable", "Price"}, 0}, Case{"AnyButton", {""}, 0},
                          Case{"AnyButton", {}, 0}}) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, since a purchase made earlier in the loop stays in the
        // model.
        const int before = Model().GetOwnedStablesCount();
        RoutedButton(c.name, c.labels).OnClick();
        EXPECT_EQ(Model().GetOwnedStablesCount(), before + c.stablesBought);
    }
    EXPECT_EQ(Model().GetOwnedStablesCount(), stables + 1);
    EXPECT_TRUE(game.runtime().Logs().Contains("has no label to route")) << "refused with a log line";
}

TEST_F(ClickRouterTest, AClaimButtonIsLockedForASecond) {
    LoadShell();
    auto& button = RoutedButton("ClaimButton", {"Claim"});
    button.OnClick();
    EXPECT_FALSE(button.isEnabled());
    // The lock is set within the click. It must still hold after 0.5 s and be gone at 1.05 s.
    game.RunFor(0.5);
    EXPECT_FALSE(button.isEnabled());
    game.RunFor(0.55);
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(ClickRouterTest, TheRaceButtonsAskTheHubInTheMainScene) {
    // Gives the scene manager a small scene under the name "Trans", so that a change to it would
    // find one.
    game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { GameObject::Create("Loading"); });
    LoadShell();
    // With no energy left the hub must refuse the race, and its toast shows that the click got as
    // far as the hub.
    Arrays().SetIntArray("Energy", {0});
    RoutedButton("RaceOfflineButton", {"Race"}).OnClick();
    game.RunFrames(1);
    EXPECT_TRUE(ToastShown()) << "the hub's energy check answers";
}

}
}
