#include "tests/support/TestGame.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/UnbiasedClock.h"
#include "engine/prefs/PlainStore.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TestGame, BootSceneShowsTheTitle) {
    test::TestGame game;
    ASSERT_TRUE(game.LoadScene("Init"));
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Init");
    EXPECT_EQ(game.Label("UI Root/Title"), "Stallwend");
    EXPECT_EQ(game.Label("UI Root/Nothing"), "");
}

TEST(TestGame, RunForStepsWholeFramesAndMovesTheDeviceClock) {
    test::TestGame game;
    const auto start = game.runtime().Single<engine::device::UnbiasedClock>().Now();
    game.RunFor(1.0);
    EXPECT_EQ(game.runtime().GetTime().frameCount(), 60);
    EXPECT_NEAR(game.runtime().GetTime().time(), 1.0, 1e-9);
    const auto moved = game.runtime().Single<engine::device::UnbiasedClock>().Now() - start;
    EXPECT_NEAR(std::chrono::duration<double>(moved).count(), 1.0, 1e-3);

    game.SetClock(game.Clock() + 5h);
    const auto jumped = game.runtime().Single<engine::device::UnbiasedClock>().Now() - start;
    EXPECT_NEAR(std::chrono::duration<double>(jumped).count(), 5 * 3600 + 1.0, 1e-3);
}

TEST(TestGame, EachGameHasItsOwnMemoryStores) {
    test::TestGame a;
    a.runtime().GetPrefs().SetInt("k", 1);
    test::TestGame b;
    EXPECT_FALSE(b.runtime().GetPrefs().HasKey("k"));
    EXPECT_EQ(a.runtime().GetPrefs().GetInt("k"), 1);
}

}
