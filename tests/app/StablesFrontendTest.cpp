/*
 * Drives the game as a separate process with a written script and checks the text it prints. Each
 * run's output is cut into one screen per command, and the expectations then look for exact lines
 * in chosen screens. Runs within one test share a data folder, so a second run starts from what
 * the first one saved; the folder is removed between tests.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

// The screens a scripted run printed, one per command that let the game run, each headed by
// its command line ("> tap UpgradeButton").
std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> screens;
    // Anything printed before the first prompt is dropped, and output without a prompt gives an
    // empty list.
    for (std::size_t at = out.find("> "); at != std::string::npos;) {
        const std::size_t next = out.find("\n> ", at + 1);
        // Keeps the newline before the next prompt, so that a screen's last line can still match
        // an expectation ending in "\n".
        screens.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return screens;
}

// A plain substring match: ending the expected text with "\n" pins the whole value, so
// "StableLevel: 1\n" does not accept level 10.
bool Shows(const std::string& screen, const std::string& line) { return screen.find(line) != std::string::npos; }

class StablesFrontend : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's saves.
        data = fs::temp_directory_path() / ("stallwend-stables-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run skips TearDown, and its leftovers would make the player a returning one.
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }
    GameRun Run(const std::string& script) {
        const fs::path path = data / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(path) << script;
        return RunGame("--data-dir " + data.string() + " --seed 5 --script " + path.string());
    }
    fs::path data;
};

// A new player opens the stables, upgrades the first stable, finishes it with gems, and finds
// it upgraded again after the game is started anew on the same data folder.
TEST_F(StablesFrontend, ANewPlayerUpgradesTheFirstStableFinishesItWithGemsAndFindsItAgainAfterARelaunch) {
    const GameRun first = Run("wait 8\ntap StablesButton\nwait 1\ntap UpgradeButton\nwait 1\ntap SkipButton\nwait 1\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = Screens(first.out);
    // Seven commands give indexes 0 to 6; the checks below read the screen of the wait after each
    // tap, at 2, 4 and 6.
    ASSERT_EQ(screens.size(), 7u) << first.out;

    const std::string& opened = screens[2];
    EXPECT_TRUE(Shows(opened, "scene: MainScene")) << opened;
    EXPECT_TRUE(Shows(opened, "world (StablesCamera): Stable_Level1(Clone)")) << opened;
    EXPECT_TRUE(Shows(opened, "label StableLevel: 1\n")) << opened;
    EXPECT_TRUE(Shows(opened, "label UpgradeCost: 600\n")) << opened;
    EXPECT_TRUE(Shows(opened, "label HorseshoeCounter: 4000\n")) << opened;

    const std::string& upgrading = screens[4];
    // 4000 less the upgrade's cost of 600.
    EXPECT_TRUE(Shows(upgrading, "label HorseshoeCounter: 3400\n")) << upgrading;
    EXPECT_TRUE(Shows(upgrading, "label Description: Upgrading stable\n")) << upgrading;
    // Cut off after the 5 to accept any seconds from 50 to 59, since the clock has already run a
    // little.
    EXPECT_TRUE(Shows(upgrading, "label Countdown: 9m 5")) << "about ten minutes left\n" << upgrading;
    EXPECT_TRUE(Shows(upgrading, " button SkipButton: Finish now 5\n")) << upgrading;
    EXPECT_FALSE(Shows(upgrading, "label UpgradeCost:")) << "no upgrade button while it runs\n" << upgrading;

    const std::string& finished = screens[6];
    EXPECT_TRUE(Shows(finished, "label GemCounter: 15\n")) << finished;
    EXPECT_TRUE(Shows(finished, "label StableLevel: 2\n")) << finished;
    EXPECT_TRUE(Shows(finished, "label UpgradeCost: 800\n")) << finished;
    EXPECT_TRUE(Shows(finished, "world (StablesCamera): Stable_Level2(Clone)")) << finished;
    EXPECT_FALSE(Shows(finished, "label Countdown:")) << finished;

    // No SetUp comes between the two runs, so this one loads the first one's save.
    const GameRun again = Run("wait 8\ntap StablesButton\nwait 1\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Screens(again.out);
    ASSERT_EQ(later.size(), 3u) << again.out;
    EXPECT_TRUE(Shows(later[2], "label StableLevel: 2\n")) << later[2];
    EXPECT_TRUE(Shows(later[2], "label UpgradeCost: 800\n")) << later[2];
    EXPECT_TRUE(Shows(later[2], "label HorseshoeCounter: 3400\n")) << later[2];
    EXPECT_TRUE(Shows(later[2], "label GemCounter: 15\n")) << later[2];
}

}
