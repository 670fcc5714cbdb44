/*
 * Checks the table of rewards for player levels 1 to 40 against the balance tables. Rows are found
 * by level minus one, so rewards[6] is level 7. Every test creates a TestGame first and keeps it
 * until the end, then reads the table through GetPlayerLevelRewards; the last test also builds one
 * reward by hand to see how it prints.
 */
#include "tests/support/TestGame.h"

#include "core/tables/DifficultyCurves.h"
#include "core/hub/PlayerLevelReward.h"

#include <gtest/gtest.h>

namespace {

using namespace QuillmoorGames::Stallwend;
using Area = PlayerLevelReward::AreaReward;

TEST(PlayerLevelReward, AreasOpenAtTheirLevels) {
    test::TestGame game;
    const auto& rewards = PlayerLevelReward::GetPlayerLevelRewards();
    ASSERT_EQ(rewards.size(), 40u);
    EXPECT_EQ(rewards[6].AreaUnlocked(), Area::HIGH_GROUND);
    EXPECT_EQ(rewards[14].AreaUnlocked(), Area::BEACH);
    EXPECT_EQ(rewards[18].AreaUnlocked(), Area::CAVE);
    EXPECT_EQ(rewards[7].AreaUnlocked(), Area::NONE);
    // Comparing addresses shows that both calls hand out the same table, not equal copies.
    EXPECT_EQ(&rewards, &PlayerLevelReward::GetPlayerLevelRewards());
}

TEST(PlayerLevelReward, EachLevelTakesItsRowsOfTheBalanceTables) {
    test::TestGame game;
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        const auto& r = PlayerLevelReward::GetPlayerLevelRewards()[level - 1];
        EXPECT_EQ(r.Horseshoes(), DifficultyCurves::PlayerLevelHorseshoeRewards[level - 1]);
        EXPECT_EQ(r.Gems(), DifficultyCurves::PlayerLevelGemRewards[level - 1]);
        EXPECT_EQ(r.HorseUnlocked(), DifficultyCurves::GetHorseUnlockedAtPlayerLevel(level));
        // The lives table is read at the level itself and at the one before, so it needs at least
        // 41 entries, with index 0 as the starting point for level 1. A reward carries the new
        // total when it went up, not the gain, and -1 otherwise.
        const bool livesRise =
            DifficultyCurves::FreeRunLivesPerPlayerLevel[level] > DifficultyCurves::FreeRunLivesPerPlayerLevel[level - 1];
        EXPECT_EQ(r.FreeRunLives(), livesRise ? DifficultyCurves::FreeRunLivesPerPlayerLevel[level] : -1);
        // Starting at 1 lets lists of none or one pass; equal types may stand side by side.
        for (std::size_t i = 1; i < r.AccessoriesUnlocked().size(); ++i)
            EXPECT_LE(static_cast<int>(r.AccessoriesUnlocked()[i - 1].Type), static_cast<int>(r.AccessoriesUnlocked()[i].Type))
                << "head before body and so on";
    }
    const auto& seven = PlayerLevelReward::GetPlayerLevelRewards()[6];
    EXPECT_TRUE(seven.StableUpgraded());
    EXPECT_FALSE(seven.FarmUpgraded());
    EXPECT_TRUE(PlayerLevelReward::GetPlayerLevelRewards()[2].FarmUpgraded());
    EXPECT_EQ(PlayerLevelReward::GetPlayerLevelRewards()[4].FreeRunLives(), 2);
    EXPECT_EQ(PlayerLevelReward::GetPlayerLevelRewards()[5].FreeRunLives(), -1);
}

TEST(PlayerLevelReward, LevelWithoutUnlocksHasAnEmptyListAndNoHorse) {
    test::TestGame game;
    int withoutAccessories = 0;
    for (const auto& r : PlayerLevelReward::GetPlayerLevelRewards()) withoutAccessories += r.AccessoriesUnlocked().empty();
    EXPECT_GT(withoutAccessories, 0);
    const PlayerLevelReward plain(1, 2, PlayerLevelReward::NONE, false, false, false, -1, Area::NONE);
    EXPECT_TRUE(plain.AccessoriesUnlocked().empty());
    EXPECT_EQ(plain.ToString(),
              "Horseshoes:1, Gems:2, HorseUnlocked:-1, StableUnlocked:False, StableUpgraded:False, "
              "FarmUpgraded:FalseFreeRunLives:-1, AccessoriesUnlocked:0");
}

}
