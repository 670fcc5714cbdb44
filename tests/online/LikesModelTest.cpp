/*
 * Tests the daily allowance of likes and the like counts kept per horse slot, on real pref stores
 * and a clock set by hand. State lives in the stores, so building a second model over them stands
 * for a restart of the game.
 */
#include "online/likes/LikesModel.h"

#include "tests/support/TestGame.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

using QuillmoorGames::Stallwend::LikesModel;
using namespace std::chrono;

namespace {

// The two references point into game's runtime, so game must stay declared above them.
struct Likes : ::testing::Test {
    test::TestGame game;
    engine::prefs::ArrayStore& arrays = game.runtime().GetArrayPrefs();
    engine::prefs::ProtectedStore& protectedStore = game.runtime().GetProtectedPrefs();
    // The game clock at a time of day on 18 December 2026 (plus days).
    void At(int hour, int minute, int days = 0) {
        // The days are added to the date before the time of day, so At(0, 1, 1) is 00:01 on 19
        // December.
        game.SetClock(sys_days{year{2026} / 12 / 18} + days * 24h + hours{hour} + minutes{minute});
    }
};

TEST_F(Likes, TheAllowanceRenewsAtTheFirstLookAfterMidnight) {
    At(23, 59);
    LikesModel model(arrays, protectedStore);
    EXPECT_EQ(model.GetLikesRemainingToday(), 10) << "a player who never liked has ten";
    model.LikeUsed();
    EXPECT_EQ(model.GetLikesRemainingToday(), 9);
    // The date is stored with its time at midnight, so a like at 23:59 counts for the whole of
    // that day.
    EXPECT_EQ(protectedStore.GetString("LastLikedDate"), "12/18/2026 12:00:00 AM");
    // Only two minutes pass, but the date changes. The renewal goes by calendar day and not by 24
    // hours.
    At(0, 1, 1);
    LikesModel later(arrays, protectedStore);
    EXPECT_EQ(later.GetLikesRemainingToday(), 10);
    // Asking for the remaining likes also writes the reset count back to the store.
    EXPECT_EQ(protectedStore.GetInt("LikesGivenToday"), 0);
}

TEST_F(Likes, TheTenthLikeLeavesNone) {
    At(12, 0);
    LikesModel model(arrays, protectedStore);
    for (int i = 0; i < 10; ++i) model.LikeUsed();
    EXPECT_EQ(model.GetLikesRemainingToday(), 0);
    LikesModel reread(arrays, protectedStore);
    EXPECT_EQ(reread.GetLikesRemainingToday(), 0) << "the day's likes survive a restart";
}

TEST_F(Likes, AnUnreadableLastDateGivesAFullAllowanceToday) {
    At(12, 0);
    // With a readable date of today these 7 would leave 3. Since the date can't be read, the count
    // is ignored and all ten are given.
    protectedStore.SetInt("LikesGivenToday", 7);
    protectedStore.SetString("LastLikedDate", "2026-12-18");
    LikesModel model(arrays, protectedStore);
    EXPECT_EQ(model.GetLikesRemainingToday(), 10);
}

TEST_F(Likes, CountsAreKeptPerSlotAndASaleZeroesOnlyItsSlot) {
    arrays.SetIntArray("HorseLikes", {4, 0, 0, 5});  // an array stored short reads 0 beyond it
    LikesModel model(arrays, protectedStore);
    std::vector<int> changed;
    auto token = model.LikesCountChanged.Subscribe([&](LikesModel&, const auto& e) { changed.push_back(e.ID); });
    // Slot 3 goes from 5 to 6 and slot 19 from an unstored 0 to 1. Slots 20 and -1 lie outside the
    // 20 slots, so they change nothing and raise no event.
    model.AddLikeToHorse(3);
    model.AddLikeToHorse(19);
    model.AddLikeToHorse(20);
    model.AddLikeToHorse(-1);
    EXPECT_EQ(changed, (std::vector<int>{3, 19}));
    EXPECT_EQ(model.GetLikesForHorse(3), 6);
    EXPECT_EQ(model.GetLikesForHorse(20), 0);
    model.ResetLikesForHorse(3);
    const auto stored = arrays.GetIntArray("HorseLikes", 0, 20);
    ASSERT_EQ(stored.size(), 20u);
    // Slots 0 and 19 keep their 4 and 1, so the reset touched slot 3 alone.
    EXPECT_EQ(stored[0], 4);
    EXPECT_EQ(stored[3], 0);
    EXPECT_EQ(stored[19], 1);
}

}
