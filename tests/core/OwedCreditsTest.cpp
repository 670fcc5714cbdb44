#include "core/banks/OwedCredits.h"

#include "tests/support/GameRuntimeTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

using QuillmoorGames::Stallwend::OwedCredits;

using OwedCreditsTest = GameRuntimeTest;

// An account adds what is owed and gives back no more than it holds; paid off, it goes from the
// store, and only accounts that hold something are listed.
TEST_F(OwedCreditsTest, AnAccountGivesBackWhatItHoldsAndGoesWhenPaidOff) {
    OwedCredits owed(Protected());
    owed.Owe(OwedCredits::HORSESHOES, 100);
    owed.Owe(OwedCredits::HORSESHOES, 30);
    owed.Owe(OwedCredits::GEMS, 0);
    owed.Owe(OwedCredits::GEMS, -5);
    owed.Owe(OwedCredits::EnergyOf(3), 7);
    EXPECT_EQ(owed.Owed(OwedCredits::HORSESHOES), 130);
    EXPECT_EQ(owed.Owed(OwedCredits::GEMS), 0) << "nothing owed for nothing";
    EXPECT_EQ(owed.Accounts(), (std::vector<std::pair<std::string, int>>{{"Energy.3", 7}, {"Horseshoes", 130}}));

    EXPECT_EQ(owed.Take(OwedCredits::HORSESHOES, 100), 100);
    EXPECT_EQ(owed.Take(OwedCredits::HORSESHOES, 100), 30) << "no more than it holds";
    EXPECT_EQ(owed.Take(OwedCredits::HORSESHOES, 5), 0);
    EXPECT_EQ(owed.Take(OwedCredits::EnergyOf(3), -2), 0);
    EXPECT_FALSE(Protected().HasKey("Owed.Horseshoes")) << "a settled debt leaves no key";
    EXPECT_EQ(owed.TakeAll(OwedCredits::EnergyOf(3)), 7);
    EXPECT_TRUE(owed.Accounts().empty());

    // Amounts stop at the largest int rather than wrap.
    owed.Owe(OwedCredits::GEMS, INT_MAX);
    owed.Owe(OwedCredits::GEMS, 10);
    EXPECT_EQ(owed.Owed(OwedCredits::GEMS), INT_MAX);
}
