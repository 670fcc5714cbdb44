#include "tests/mainscene/shell/ShellFixture.h"

#include "ui/WindowStack.h"

#include "engine/input/Input.h"

namespace shelltest {
namespace {

using QuillmoorGames::Stallwend::WindowStack;

class ShellWindows : public ShellScene {
protected:
    int prizeShows() const { return calls.Count("prize.Show"); }
    void QueuePrize() {
        Shell().ShowPrizeUIWhenFree(0);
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
    EXPECT_TRUE(WindowStack::Current()->line().Names().empty());
}

// One window at a time: a window the player asks for from the view while the menu stands is
// refused; the currency store a shortfall in the menu asks for stands over it, and the map's
// buttons come back only when the last window closes, the menu after the store.
TEST_F(ShellWindows, TheViewComesBackWhenTheLastWindowOverItCloses) {
    LoadShell();
    Shell().ShowMenuUI();
    game.RunFor(1);
    Shell().ShowShopUI();
    Shell().ShowClaimDropUI();
    EXPECT_FALSE(Shell().shopUI->showing()) << "refused over the menu";
    EXPECT_FALSE(calls.Has("claim.Show"));
    Shell().ShowGemIAP();
    EXPECT_FALSE(Shell().iapUI->showing()) << "a shortfall not met in the menu is asked from the view";
    // A shortfall met by a tap in the menu.
    ASSERT_TRUE(game.Tap(*GameObject::Find("MenuTabsTab2")));
    Shell().ShowGemIAP();
    game.RunFor(1);
    ASSERT_TRUE(Shell().iapUI->showing());
    ASSERT_FALSE(MapShown());
    Shell().HideIAP();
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
