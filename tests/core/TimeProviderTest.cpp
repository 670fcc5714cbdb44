/*
 * Exercises the clock that TimeProvider hands out: which provider stands in by default, how a mock
 * replaces it and is moved by hand, and what brings the default back. Now() follows the provider
 * last given to SetInstance, so each mock is installed before the time is read through it. The
 * installed provider belongs to the current runtime and goes when that runtime's singles are
 * dropped.
 */
#include "core/time/MockTimeProvider.h"
#include "core/time/TimeProvider.h"
#include "core/time/UnbiasedTimeProvider.h"

#include "engine/text/DateText.h"
#include "tests/support/GameRuntimeTest.h"

#include <stdexcept>

namespace QuillmoorGames {
namespace {

using TimeProviderTest = GameRuntimeTest;

TEST_F(TimeProviderTest, FirstUseInstallsTheDeviceClockAndLaterUsesReuseIt) {
    auto first = TimeProvider::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::dynamic_pointer_cast<UnbiasedTimeProvider>(first));
    EXPECT_EQ(TimeProvider::Instance(), first);
}

TEST_F(TimeProviderTest, AMockStandsStillUntilMoved) {
    auto mock = std::make_shared<MockTimeProvider>();
    mock->currentTime = engine::DateTime(2026, 12, 18, 14, 3, 27);
    TimeProvider::SetInstance(mock);
    EXPECT_EQ(TimeProvider::Now(), TimeProvider::Now());
    mock->AddHours(5);
    EXPECT_EQ(TimeProvider::Now(), engine::DateTime(2026, 12, 18, 19, 3, 27));
    mock->AddMinutes(-3);
    mock->AddSeconds(0.5f);
    mock->AddDays(1);
    // The steps add up: 19:03:27 less 3 minutes is 19:00:27, half a second makes it 27.500, and
    // the day moves to the 19th.
    EXPECT_EQ(TimeProvider::Now(), engine::DateTime(2026, 12, 19, 19, 0, 27, 500));
}

TEST_F(TimeProviderTest, AMockStartsAtTheTimeOfTheInstalledProvider) {
    auto first = std::make_shared<MockTimeProvider>();
    first->currentTime = engine::DateTime(2030, 1, 2, 3, 4, 5);
    TimeProvider::SetInstance(first);
    // The second mock is never installed; it takes its starting time from the current provider
    // while being constructed, so the first must be in place by then.
    MockTimeProvider second;
    EXPECT_EQ(second.currentTime, first->currentTime);
}

TEST_F(TimeProviderTest, InstallingNoProviderIsRefusedAndKeepsTheInstalledOne) {
    auto mock = std::make_shared<MockTimeProvider>();
    TimeProvider::SetInstance(mock);
    try {
        TimeProvider::SetInstance(nullptr);
        FAIL() << "a missing provider was installed";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "value");
    }
    // The refusal comes before the swap, so a caller that catches the exception still has a
    // working clock.
    EXPECT_EQ(TimeProvider::Instance(), mock);
}

TEST_F(TimeProviderTest, ResetToDefaultAndARuntimeResetBringBackTheDeviceClock) {
    TimeProvider::SetInstance(std::make_shared<MockTimeProvider>());
    TimeProvider::ResetToDefault();
    EXPECT_TRUE(std::dynamic_pointer_cast<UnbiasedTimeProvider>(TimeProvider::Instance()));

    TimeProvider::SetInstance(std::make_shared<MockTimeProvider>());
    rt.DropSingles();
    EXPECT_TRUE(std::dynamic_pointer_cast<UnbiasedTimeProvider>(TimeProvider::Instance()));
}

TEST(TimeProviderRuntimes, EachRuntimeHasItsOwnClock) {
    engine::Runtime a, b;
    // Held outside the scope so that the mock is still alive when it is compared with the provider
    // of the other runtime.
    std::shared_ptr<MockTimeProvider> mock;
    {
        engine::Runtime::Scope scope(a);
        mock = std::make_shared<MockTimeProvider>();
        TimeProvider::SetInstance(mock);
    }
    engine::Runtime::Scope scope(b);
    EXPECT_NE(TimeProvider::Instance(), mock);
}

TEST_F(TimeProviderTest, TheDefaultClockIsTheDeviceClock) {
    const auto start = TimeProvider::Now();
    game.RunFor(2.0);
    EXPECT_NEAR((TimeProvider::Now() - start).TotalSeconds(), 2.0, 1e-3);
    // The jump comes on top of the 2 seconds already run, so the distance from the start is 18002
    // seconds.
    game.SetClock(game.Clock() + std::chrono::hours(5));
    EXPECT_NEAR((TimeProvider::Now() - start).TotalSeconds(), 5 * 3600 + 2.0, 1e-3);
}

TEST_F(TimeProviderTest, AStoredDateReadsBackToTheSecond) {
    auto mock = std::make_shared<MockTimeProvider>();
    // The 800 milliseconds tell cutting from rounding: the stored text reads back as second 27,
    // not 28.
    mock->currentTime = engine::DateTime(2026, 12, 18, 14, 3, 27, 800);
    TimeProvider::SetInstance(mock);
    const auto text = engine::DateText::ToStorage(TimeProvider::Now());
    EXPECT_EQ(engine::DateText::FromStorage(text), engine::DateTime(2026, 12, 18, 14, 3, 27));
}

}
}
