/*
 * Checks how CurrencyBank loads, changes and stores the two currencies. Each bank is built over
 * the fixture's protected store, and tests read the store directly beside the bank's totals to
 * show that changes are written through. Keys must be seeded before the bank is constructed, since
 * it loads its totals then.
 */
#include "core/banks/CurrencyBank.h"

#include "tests/support/GameRuntimeTest.h"

#include <climits>

namespace QuillmoorGames::Stallwend {
namespace {

using CurrencyBankTest = GameRuntimeTest;

TEST_F(CurrencyBankTest, FirstBankOnAFreshInstallStoresTheStartAmounts) {
    CurrencyBank bank(Protected());
    EXPECT_EQ(bank.HorseshoesTotal(), 4000);
    EXPECT_EQ(bank.GemsTotal(), 20);
    EXPECT_EQ(Protected().GetInt("Horseshoes", -1), 4000);
    EXPECT_EQ(Protected().GetInt("Gems", -1), 20);
    EXPECT_EQ(bank.previousHorseshoeTotal, 4000);

    bank.AddGems(5);
    // A second bank over the same store sees 20 + 5 = 25, so the addition was stored without a
    // separate save step.
    CurrencyBank later(Protected());
    EXPECT_EQ(later.GemsTotal(), 25);
}

TEST_F(CurrencyBankTest, MissingGemsLoadAsZeroWithoutWriting) {
    // One stored "Horseshoes" key is enough for the install not to count as fresh, so no start
    // gems are granted.
    Protected().SetInt("Horseshoes", 120);
    CurrencyBank bank(Protected());
    EXPECT_EQ(bank.HorseshoesTotal(), 120);
    EXPECT_EQ(bank.GemsTotal(), 0);
    EXPECT_FALSE(Protected().HasKey("Gems"));
}

TEST_F(CurrencyBankTest, AddingStoresThenRaisesAndKeepsThePreviousTotal) {
    CurrencyBank bank(Protected());
    int raised = 0;
    int storedWhenRaised = 0;
    auto sub = bank.HorseshoesChanged.Subscribe([&](CurrencyBank&) {
        ++raised;
        // Read inside the callback to prove the order: subscribers must find the new total already
        // stored.
        storedWhenRaised = Protected().GetInt("Horseshoes", 0);
    });
    bank.AddHorseshoes(250);
    EXPECT_EQ(bank.HorseshoesTotal(), 4250);
    EXPECT_EQ(bank.previousHorseshoeTotal, 4000);
    EXPECT_EQ(storedWhenRaised, 4250);
    bank.AddHorseshoe();
    EXPECT_EQ(bank.HorseshoesTotal(), 4251);
    EXPECT_EQ(bank.previousHorseshoeTotal, 4250);
    bank.AddHorseshoes(0);
    // Adding 250, 1 and 0 gives three raises, so a zero amount still notifies.
    EXPECT_EQ(raised, 3);
}

TEST_F(CurrencyBankTest, NegativeAmountsChangeNothing) {
    CurrencyBank bank(Protected());
    int raised = 0;
    auto a = bank.GemsChanged.Subscribe([&](CurrencyBank&) { ++raised; });
    auto b = bank.HorseshoesChanged.Subscribe([&](CurrencyBank&) { ++raised; });
    bank.AddGems(-5);
    bank.AddHorseshoes(-1);
    EXPECT_FALSE(bank.UseGems(-1));
    EXPECT_FALSE(bank.UseHorseshoes(-1));
    EXPECT_EQ(bank.GemsTotal(), 20);
    EXPECT_EQ(bank.HorseshoesTotal(), 4000);
    EXPECT_EQ(raised, 0);
}

TEST_F(CurrencyBankTest, UsingZeroGemsWithNoneHeldSucceedsAndRaises) {
    // Leaves "Gems" unstored; the final check shows that even spending zero writes the key.
    Protected().SetInt("Horseshoes", 0);
    CurrencyBank bank(Protected());
    int raised = 0;
    auto sub = bank.GemsChanged.Subscribe([&](CurrencyBank&) { ++raised; });
    EXPECT_TRUE(bank.UseGems(0));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Protected().HasKey("Gems"));
}

TEST_F(CurrencyBankTest, UsingMoreThanHeldFailsAndChangesNothing) {
    Protected().SetInt("Horseshoes", 499);
    CurrencyBank bank(Protected());
    // An arbitrary value that a refused purchase must leave untouched.
    bank.previousHorseshoeTotal = 7;
    EXPECT_FALSE(bank.UseHorseshoes(500));
    EXPECT_EQ(bank.HorseshoesTotal(), 499);
    EXPECT_EQ(bank.previousHorseshoeTotal, 7);
    EXPECT_TRUE(bank.UseHorseshoes(499));
    EXPECT_EQ(bank.HorseshoesTotal(), 0);
    EXPECT_EQ(bank.previousHorseshoeTotal, 499);
    EXPECT_EQ(Protected().GetInt("Horseshoes", -1), 0);
}

TEST_F(CurrencyBankTest, TotalsStopAtTheLargestInt) {
    CurrencyBank bank(Protected());
    // 20 + INT_MAX would overflow a signed int, so the total has to stop at the limit instead of
    // wrapping.
    bank.AddGems(INT_MAX);
    bank.AddHorseshoes(INT_MAX);
    EXPECT_EQ(bank.GemsTotal(), INT_MAX);
    EXPECT_EQ(bank.HorseshoesTotal(), INT_MAX);
    EXPECT_EQ(Protected().GetInt("Gems", 0), INT_MAX);
}

}
}
