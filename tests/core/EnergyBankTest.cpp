/*
 * Checks how the horses' energy changes, what gets stored and which events are raised. The tests
 * build a level bank, then an energy bank on top of it, act on a horse slot and compare the
 * recorded calls with the value the bank returns and often with the stored array. Slots run from 0
 * to 19. The cap comes from the player level, so SetUp stores the XP before a bank is built.
 */
#include "core/banks/EnergyBank.h"

#include "tests/support/GameRuntimeTest.h"

#include <climits>

namespace QuillmoorGames::Stallwend {
namespace {

class EnergyBankTest : public GameRuntimeTest {
protected:
    // A player of level 20: an energy cap of 51.
    void SetUp() override { Protected().SetInt("GlobalXP", 7336); }

    // Called after any opening AddEnergy, so that only the later calls are recorded. The change
    // handler asks the bank itself, so an entry shows the value already held while the event runs.
    CallOrder Record(EnergyBank& bank) {
        expired = bank.EnergyExpired.Subscribe([this] { calls.push_back("expired"); });
        changed = bank.EnergyValueChanged.Subscribe([this](EnergyBank& b, const IntIdEventArgs& e) {
            calls.push_back("changed " + std::to_string(e.ID) + " " + std::to_string(b.GetHorseEnergy(e.ID)));
        });
        return calls;
    }

    CallOrder calls;
    // The fixture outlives the bank of the test body, so these tokens are destroyed after the
    // events they came from.
    engine::Subscription expired, changed;
};

TEST_F(EnergyBankTest, UsingMoreThanHeldLeavesZeroAndRaisesExpiredBeforeTheChange) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    bank.AddEnergy(3, 30);
    Record(bank);
    EXPECT_TRUE(bank.UseEnergy(3, 100));
    EXPECT_EQ(bank.GetHorseEnergy(3), 0);
    EXPECT_EQ(calls, (CallOrder{"expired", "changed 3 0"}));
    EXPECT_EQ(Arrays().GetIntArray("Energy")[3], 0);
}

TEST_F(EnergyBankTest, UsingZeroOnAnEmptyHorseStillExpires) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    Record(bank);
    // Expiry depends on ending at zero, not on falling to it: 0 - 0 is enough.
    EXPECT_TRUE(bank.UseEnergy(0, 0));
    EXPECT_EQ(calls, (CallOrder{"expired", "changed 0 0"}));
}

TEST_F(EnergyBankTest, AddingIsCappedByThePlayerLevelAndAlwaysRaises) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    EXPECT_EQ(bank.GetMaxEnergy(xp.PlayerLevel()), 51);
    Record(bank);
    bank.AddEnergy(1, 60);
    bank.AddEnergy(1, 5);
    EXPECT_EQ(calls, (CallOrder{"changed 1 51", "changed 1 51"}));
    EXPECT_EQ(Arrays().GetIntArray("Energy")[1], 51);
    // 51 + INT_MAX does not fit an int, so the cap has to hold without forming that sum.
    bank.AddEnergy(1, INT_MAX);
    EXPECT_EQ(bank.GetHorseEnergy(1), 51);
}

TEST_F(EnergyBankTest, NegativeAmountsAreIgnoredOrRefused) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    bank.AddEnergy(1, 10);
    Record(bank);
    bank.AddEnergy(1, -5);
    // Without the refusal, using -5 would add 5.
    EXPECT_FALSE(bank.UseEnergy(1, -5));
    EXPECT_EQ(bank.GetHorseEnergy(1), 10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EnergyBankTest, SlotsOutsideTheStablesReadZeroAndChangeNothing) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    Record(bank);
    // 20 is the first slot past the end.
    for (int slot : {-1, 20, 99}) {
        SCOPED_TRACE(slot);
        bank.AddEnergy(slot, 5);
        EXPECT_FALSE(bank.UseEnergy(slot, 5));
        bank.ResetEnergy(slot);
        EXPECT_EQ(bank.GetHorseEnergy(slot), 0);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Plain().HasKey("Energy"));
}

TEST_F(EnergyBankTest, ResetStoresWithoutAnEvent) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    bank.AddEnergy(7, 20);
    Record(bank);
    bank.ResetEnergy(7);
    EXPECT_EQ(bank.GetHorseEnergy(7), 0);
    EXPECT_EQ(Arrays().GetIntArray("Energy")[7], 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EnergyBankTest, AShortStoredArrayIsPaddedAndALaterBankReadsTheStore) {
    Arrays().SetIntArray("Energy", {12});
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    EXPECT_EQ(bank.GetHorseEnergy(0), 12);
    EXPECT_EQ(bank.GetHorseEnergy(19), 0);
    // Storing slot 19 needs the full length of 20, though the store held one entry.
    bank.AddEnergy(19, 4);
    EnergyBank later(Arrays(), xp);
    EXPECT_EQ(later.GetHorseEnergy(19), 4);
    EXPECT_EQ(later.GetHorseEnergy(0), 12);
}

TEST_F(EnergyBankTest, MaxEnergyOutsideTheLevelTableUsesItsNearestEnd) {
    XPandLevelBank xp(Stores());
    EnergyBank bank(Arrays(), xp);
    EXPECT_EQ(bank.GetMaxEnergy(40), 417);
    EXPECT_EQ(bank.GetMaxEnergy(41), 417);
    EXPECT_EQ(bank.GetMaxEnergy(-3), 0);
}

}
}
