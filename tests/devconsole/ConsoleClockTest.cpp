/*
 * Checks the console's time commands against TimeProvider, the clock the game reads. The first
 * such command installs a settable clock, later ones move that same clock, and frames carry it on
 * until resettime brings back the device clock. The provider is shared by the whole game and
 * outlives a scene change, so each comparison takes its starting time after the last command or
 * load that should not count.
 */
#include "tests/devconsole/ConsoleFixture.h"

#include "core/time/MockTimeProvider.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "devconsole/MockTimeRunner.h"

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

#include <chrono>

namespace consoletest {
namespace {

using QuillmoorGames::TimeProvider;

// A tick is 100 nanoseconds, so 10,000 make a millisecond; the division drops any remainder.
std::int64_t Millis(engine::DateTime from, engine::DateTime to) { return (to.Ticks() - from.Ticks()) / 10'000; }

TEST_F(ConsoleScene, TheFirstTimeCommandInstallsTheSettableClockAtTheGameTime) {
    Load();
    EXPECT_FALSE(Console().usingMockTime());
    const engine::DateTime before = TimeProvider::Now();
    Console().HandleDevCommand("qzvaddminutes5");
    ASSERT_TRUE(Console().usingMockTime());
    const auto clock = Console().mockTimeProvider();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(TimeProvider::Instance(), clock);
    // Exact, because no frame has run since `before` was read.
    EXPECT_EQ(Millis(before, TimeProvider::Now()), 5 * 60'000);
    Console().HandleDevCommand("qzvaddhours2");
    Console().HandleDevCommand("qzvadddays1");
    EXPECT_EQ(Console().mockTimeProvider(), clock) << "later moves use the same clock";
    EXPECT_EQ(Millis(before, TimeProvider::Now()), (5 + 2 * 60 + 24 * 60) * 60'000LL);
}

TEST_F(ConsoleScene, TheSettableClockRunsWithTheFramesByWholeMilliseconds) {
    Load();
    Console().HandleDevCommand("qzvaddminutes1");
    const engine::DateTime start = TimeProvider::Now();
    game.RunFrames(60);
    // A frame is 16.67 ms. Cutting each one to 16 would give 960 after sixty, and rounding to 17
    // would give 1020, so the fraction has to be carried over.
    EXPECT_EQ(Millis(start, TimeProvider::Now()), 1000) << "sixty frames of 1/60 s are one second, not 1.02";
    game.RunFrames(1);
    // 61 frames are 1016.67 ms, of which only whole milliseconds are shown; two more frames bring
    // the sum to exactly 1050.
    EXPECT_EQ(Millis(start, TimeProvider::Now()), 1016);
    game.RunFrames(2);
    EXPECT_EQ(Millis(start, TimeProvider::Now()), 1050);
}

TEST_F(ConsoleScene, TheSettableClockRunsOnInEveryLaterSceneUntilResetTime) {
    Load();
    Console().HandleDevCommand("qzvaddhours1");
    const engine::DateTime start = TimeProvider::Now();
    Load("Bare");
    game.RunFrames(60);
    Load("Trans");
    game.RunFrames(120);
    // 60 frames in "Bare" and 120 in "Trans" make three seconds; the scene loads themselves add no
    // time.
    EXPECT_EQ(Millis(start, TimeProvider::Now()), 3000) << "a scene without the console moves it too";
    Load("Play");
    EXPECT_TRUE(Console().usingMockTime()) << "a new console sees the clock it runs";
    Console().HandleDevCommand("qzvresettime");
    EXPECT_FALSE(Console().usingMockTime());
    EXPECT_EQ(Console().mockTimeProvider(), nullptr);
    EXPECT_EQ(TimeProvider::Now().Ticks(), engine::DateTime::Now().Ticks()) << "back to the device clock";
    // Frames after the reset must not move or reinstall the settable clock.
    game.RunFrames(60);
    EXPECT_EQ(TimeProvider::Now().Ticks(), engine::DateTime::Now().Ticks());
}

TEST_F(ConsoleScene, AClockInstalledByOthersIsNotMovedByTheFrames) {
    Load();
    Console().HandleDevCommand("qzvaddminutes1");
    // The same kind of clock as the console's, but installed from outside: what counts is which
    // object is in place, not its type.
    auto other = std::make_shared<QuillmoorGames::MockTimeProvider>();
    TimeProvider::SetInstance(other);
    const engine::DateTime set = other->currentTime;
    game.RunFrames(30);
    EXPECT_EQ(other->currentTime.Ticks(), set.Ticks());
    EXPECT_FALSE(Console().usingMockTime());
}

TEST_F(ConsoleScene, AMovePastTheCalendarsEndIsRefusedAndTheClockStays) {
    Load();
    // Moves the clock away from device time first, so a refusal that fell back to the device clock
    // would be noticed.
    Console().HandleDevCommand("qzvadddays3");
    const engine::DateTime moved = TimeProvider::Now();
    // About 5.9 million years.
    Console().HandleDevCommand("qzvadddays2147483647");
    EXPECT_EQ(TimeProvider::Now().Ticks(), moved.Ticks());
    EXPECT_TRUE(game.runtime().Logs().Contains("past the calendar's end"));
    Console().HandleDevCommand("qzvaddhours1");
    EXPECT_EQ(Millis(moved, TimeProvider::Now()), 3'600'000) << "the clock still moves";
}

TEST_F(ConsoleScene, StoredTimersComeDueOnTheMovedClock) {
    Load();
    const engine::DateTime finish = TimeProvider::Now().AddMinutes(30);
    EXPECT_FALSE(QuillmoorGames::Stallwend::MainScene::TimeDelay::TimeHasPassed(finish));
    Console().HandleDevCommand("qzvaddminutes30");
    // The command lands exactly on the finish time; one frame takes the clock beyond it, so the
    // check doesn't depend on how equal times are treated.
    game.RunFrames(1);
    EXPECT_TRUE(QuillmoorGames::Stallwend::MainScene::TimeDelay::TimeHasPassed(finish));
}

}
}
