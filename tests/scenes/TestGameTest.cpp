/*
 * Checks what other tests rely on when they play through TestGame: scenes load by name and labels
 * are read by path, frames move the engine time and the device clock together, and dates follow
 * that same clock. A game is made afresh in each test, so clocks and stores carry nothing over.
 */
#include "tests/support/TestGame.h"

#include "core/time/TimeProvider.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/UnbiasedClock.h"
#include "engine/prefs/PlainStore.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TestGame, BootSceneShowsTheTitle) {
    test::TestGame game;
    ASSERT_TRUE(game.LoadScene("Init"));
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Init");
    EXPECT_EQ(game.Label("UI Root/Title"), "Stallwend");
    // A path that leads to no label reads as an empty string and does not fail, so a mistyped path
    // looks like an empty label.
    EXPECT_EQ(game.Label("UI Root/Nothing"), "");
}

TEST(TestGame, RunForStepsWholeFramesAndMovesTheDeviceClock) {
    test::TestGame game;
    const auto start = game.runtime().Single<engine::device::UnbiasedClock>().Now();
    game.RunFor(1.0);
    // One second is 60 frames, and the engine time is their sum, hence the tolerance below.
    EXPECT_EQ(game.runtime().GetTime().frameCount(), 60);
    EXPECT_NEAR(game.runtime().GetTime().time(), 1.0, 1e-9);
    const auto moved = game.runtime().Single<engine::device::UnbiasedClock>().Now() - start;
    EXPECT_NEAR(std::chrono::duration<double>(moved).count(), 1.0, 1e-3);

    game.SetClock(game.Clock() + 5h);
    const auto jumped = game.runtime().Single<engine::device::UnbiasedClock>().Now() - start;
    // start was read before the run, so the jump adds to the second already played: 18000 + 1 =
    // 18001 s.
    EXPECT_NEAR(std::chrono::duration<double>(jumped).count(), 5 * 3600 + 1.0, 1e-3);
}

// Dates read through the engine and through the game's clock are the test's clock: set when
// the test sets it, moved by the frames.
TEST(TestGame, DateTimeNowIsTheGamesDeviceClock) {
    test::TestGame game;
    const engine::DateTime start = engine::DateTime::Now();
    EXPECT_EQ(start, engine::DateTime::FromSystemTime(game.Clock()));
    game.RunFor(2.0);
    EXPECT_EQ(engine::DateTime::Now(), engine::DateTime::FromSystemTime(game.Clock()));
    EXPECT_NEAR((engine::DateTime::Now() - start).TotalSeconds(), 2.0, 1e-3);
    EXPECT_EQ(QuillmoorGames::TimeProvider::Now(), engine::DateTime::Now());
    game.SetClock(game.Clock() + 48h);
    EXPECT_EQ(engine::DateTime::Now(), engine::DateTime::FromSystemTime(game.Clock()));
    // The 2 s already run are still in the difference: about 48.0006 h, within the tolerance of
    // 0.001.
    EXPECT_NEAR((engine::DateTime::Now() - start).TotalHours(), 48.0, 1e-3);
}

TEST(TestGame, EachGameHasItsOwnMemoryStores) {
    test::TestGame a;
    a.runtime().GetPrefs().SetInt("k", 1);
    test::TestGame b;
    EXPECT_FALSE(b.runtime().GetPrefs().HasKey("k"));
    EXPECT_EQ(a.runtime().GetPrefs().GetInt("k"), 1);
}

}
