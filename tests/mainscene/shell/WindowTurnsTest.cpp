#include "tests/mainscene/shell/ShellFixture.h"

#include "mainscene/shell/WindowTurns.h"

#include "engine/input/Input.h"

namespace shelltest {
namespace {

using QuillmoorGames::Stallwend::WindowQueue;
using QuillmoorGames::Stallwend::MainScene::WindowTurns;

// The line itself: first come, first shown, one at a time, a settle between two, the same
// window asked for again keeps its place, one with nothing to show passes its turn at once, and
// while the tutorial runs only the windows its steps lead to open.
TEST(WindowTurns, OneAtATimeInTheOrderAskedFor) {
    WindowTurns turns;
    std::vector<std::string> opened;
    auto opener = [&opened](std::string name, bool shows = true) {
        return [&opened, name, shows] {
            if (shows) opened.push_back(name);
            return shows;
        };
    };
    turns.Add("offer", opener("offer"), WindowQueue::Tutorial::Waits);
    turns.Add("level-up", opener("level-up"), WindowQueue::Tutorial::Opens);
    turns.Add("offer", opener("offer again"), WindowQueue::Tutorial::Waits);
    EXPECT_EQ(turns.Names(), (std::vector<std::string>{"offer", "level-up"}));

    turns.Step({false, false, 5});
    EXPECT_TRUE(opened.empty()) << "the screen is not free";
    turns.Step({true, true, 5});
    EXPECT_EQ(opened, std::vector<std::string>{"level-up"}) << "the tutorial lets its own window through";
    turns.Step({true, false, 5.5});
    EXPECT_EQ(opened.size(), 1u) << "the first stands a moment before the next";
    turns.Step({true, false, 6});
    EXPECT_EQ(opened, (std::vector<std::string>{"level-up", "offer again"}));
    EXPECT_FALSE(turns.Waiting());

    turns.Add("gone", opener("gone", false), WindowQueue::Tutorial::Waits);
    turns.Add("notice", opener("notice"), WindowQueue::Tutorial::Waits);
    turns.Step({true, false, 7});
    EXPECT_EQ(opened.back(), "notice") << "nothing to show gives the turn on at once";
}

class ShellWindows : public ShellScene {
protected:
    int prizeShows() const { return calls.Count("prize.Show"); }
    void QueuePrize() {
        engine::Ref<MainViewGUICallerScript> shell(&Shell());
        Shell().ShowWhenFree("prize draw", [shell] {
            if (shell) shell->ShowPrizeUI();
            return shell.Get() != nullptr;
        });
    }
};

// A window that opens by itself waits while the menu stands, and opens once it has closed and
// the screen has been left alone a second: it never comes over the player's window.
TEST_F(ShellWindows, AWindowThatOpensByItselfWaitsForTheWindowOpenAndTheScreenAtRest) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1);
    QueuePrize();
    game.RunFor(3);
    EXPECT_EQ(prizeShows(), 0) << "not over the menu";
    Shell().HideMenuUI();
    game.runtime().Single<engine::input::Input>().InjectHandledTap(7, {640, 360});
    game.RunFor(0.5);
    EXPECT_EQ(prizeShows(), 0) << "not under a finger that has just touched the screen";
    game.RunFor(1);
    EXPECT_EQ(prizeShows(), 1);
    EXPECT_TRUE(Shell().windowTurns().Names().empty());
}

// The map's buttons come back only when the last window over it closes: the shop over the menu
// closes, and the map stays away until the menu closes too.
TEST_F(ShellWindows, TheViewComesBackWhenTheLastWindowOverItCloses) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1);
    Shell().ShowShopUI();
    game.RunFor(1);
    ASSERT_FALSE(MapShown());
    Shell().HideShopUI();
    game.RunFor(1.5);
    EXPECT_FALSE(MapShown()) << "the menu still stands";
    EXPECT_FALSE(Navigator().enabled());
    Shell().HideMenuUI();
    game.RunFor(1);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Shell().InMainViewNoMenuShowing());
}

// The tutorial's steps bring the map's parts in as they teach them; under a window a part comes
// in only once the window has closed, so that no button the window covers stands beside it.
TEST_F(ShellWindows, AMapPartATutorialStepBringsInWaitsForTheWindowOverTheMap) {
    LoadShell();
    Shell().HideBottomRightGroup();
    game.RunFor(1);
    ASSERT_FALSE(Shown(Shell().bottomRightGroupParent));
    Shell().ShowMenuUI();
    game.RunFor(1);
    Shell().ShowBottomRightGroup();
    game.RunFor(1);
    EXPECT_FALSE(Shown(Shell().bottomRightGroupParent));
    Shell().HideMenuUI();
    game.RunFor(1);
    EXPECT_TRUE(Shown(Shell().bottomRightGroupParent));
}

}
}
