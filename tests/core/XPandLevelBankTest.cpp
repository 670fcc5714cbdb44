/*
 * Covers the XP of the player and of the 20 horse slots: how a difficulty curve turns XP into
 * levels and bounds, what is stored, and which events follow a change. The bank loads its values
 * when constructed, so tests that need stored XP write it beforehand. Changes go through the bank
 * to the stores, and a value event comes before the level event that it causes. The last test asks
 * the bank for the horse with the least XP through a fake of the stables.
 */
#include "core/banks/XPandLevelBank.h"

#include "core/tables/DifficultyCurves.h"
#include "tests/support/GameRuntimeTest.h"

#include <climits>

namespace QuillmoorGames::Stallwend {
namespace {

using XPandLevelBankTest = GameRuntimeTest;

TEST(XPandLevelBankLevels, LevelsAndBoundsFromTheCurve) {
    const auto& curve = DifficultyCurves::PlayerXPandLevelCurve;
    EXPECT_EQ(XPandLevelBank::CalculateLevel(0, curve), 1);
    EXPECT_EQ(XPandLevelBank::CalculateLevel(11, curve), 1);
    // A bound belongs to the level it opens: 11 is the last XP of level 1 and 12 the first of
    // level 2, which lasts up to 35 as the next bound is 36.
    EXPECT_EQ(XPandLevelBank::CalculateLevel(12, curve), 2);
    EXPECT_EQ(XPandLevelBank::CalculateLevel(35, curve), 2);
    EXPECT_EQ(XPandLevelBank::CalculateLevel(37936, curve), 40);
    EXPECT_EQ(XPandLevelBank::CalculateLowerXPBound(20, curve), 12);
    EXPECT_EQ(XPandLevelBank::CalculateUpperXPBound(20, curve), 36);
    // At the top the bounds are the last two.
    EXPECT_EQ(XPandLevelBank::CalculateLowerXPBound(37937, curve), 35836);
    EXPECT_EQ(XPandLevelBank::CalculateUpperXPBound(37937, curve), 37936);
    EXPECT_EQ(XPandLevelBank::CalculateLevel(392822, DifficultyCurves::HorseXPandLevelCurve), 53);
}

TEST_F(XPandLevelBankTest, LoadsTheStoredXP) {
    Protected().SetInt("GlobalXP", 12);
    // The horse XP is an array with one value for each slot, kept apart from the player's single
    // protected number.
    Arrays().SetIntArray("HorseXP", std::vector<int>(20, 105));
    XPandLevelBank bank(Stores());
    EXPECT_EQ(bank.PlayerLevel(), 2);
    EXPECT_EQ(bank.CalcPlayerLowerXPBound(), 12);
    EXPECT_EQ(bank.CalcUpperXPBound(), 36);
    EXPECT_EQ(bank.CalcHorseLevel(19), 2);
}

TEST_F(XPandLevelBankTest, AddCrossingSeveralLevelsRaisesValueThenOneLevelChange) {
    XPandLevelBank bank(Stores());
    CallOrder calls;
    auto a = bank.PlayerXPValueChanged.Subscribe([&](XPandLevelBank& b) {
        calls.push_back("xp " + std::to_string(b.GetPlayerXP()));
    });
    auto b = bank.PlayerLevelChanged.Subscribe([&](XPandLevelBank& b, const IntIdEventArgs& e) {
        calls.push_back("level " + std::to_string(e.ID) + " " + std::to_string(b.PlayerLevel()));
    });
    bank.AddPlayerXP(100000);
    // The total is held one above the last bound, 37936. Though the jump goes from level 1 to 40,
    // there is a single level event, and it carries the level reached.
    EXPECT_EQ(calls, (CallOrder{"xp 37937", "level 40 40"}));
    EXPECT_EQ(Protected().GetInt("GlobalXP", 0), 37937);

    calls.clear();
    bank.AddPlayerXP(5);
    // At the cap the value event is still raised although the XP stays the same.
    EXPECT_EQ(calls, (CallOrder{"xp 37937"}));
}

TEST_F(XPandLevelBankTest, AddWithinALevelRaisesNoLevelChange) {
    XPandLevelBank bank(Stores());
    int levelChanges = 0;
    auto sub = bank.PlayerLevelChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs&) { ++levelChanges; });
    bank.AddPlayerXP(11);
    EXPECT_EQ(bank.PlayerLevel(), 1);
    // This brings the total to exactly 12, the bound of level 2, which is the one change counted.
    bank.AddPlayerXP(1);
    EXPECT_EQ(bank.PlayerLevel(), 2);
    EXPECT_EQ(levelChanges, 1);
}

TEST_F(XPandLevelBankTest, NegativeAmountsAreIgnored) {
    XPandLevelBank bank(Stores());
    int raised = 0;
    auto a = bank.PlayerXPValueChanged.Subscribe([&](XPandLevelBank&) { ++raised; });
    auto b = bank.HorseXPValueChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs&) { ++raised; });
    bank.AddPlayerXP(-10);
    bank.AddHorseXP(3, -10);
    EXPECT_EQ(raised, 0);
    // The keys are still missing, so an ignored amount is not even written back as an unchanged
    // value.
    EXPECT_FALSE(Protected().HasKey("GlobalXP"));
    EXPECT_FALSE(Plain().HasKey("HorseXP"));
}

TEST_F(XPandLevelBankTest, HorseXPEventsCarryTheSlotAndComeValueFirst) {
    XPandLevelBank bank(Stores());
    CallOrder calls;
    auto a = bank.HorseXPValueChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs& e) {
        calls.push_back("xp " + std::to_string(e.ID));
    });
    auto b = bank.HorseLevelChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs& e) {
        calls.push_back("level " + std::to_string(e.ID));
    });
    // 50 is below the first bound of 105, so the value event comes alone.
    bank.AddHorseXP(4, 50);
    EXPECT_EQ(calls, (CallOrder{"xp 4"}));
    calls.clear();
    bank.IncreaseHorseLevel(4);
    // Raising the level fills the XP up to the next bound, from 50 to 105, rather than adding a
    // full level's worth on top.
    EXPECT_EQ(bank.GetHorseXP(4), 105);
    EXPECT_EQ(bank.CalcHorseLevel(4), 2);
    EXPECT_EQ(calls, (CallOrder{"xp 4", "level 4"}));
    EXPECT_EQ(Arrays().GetIntArray("HorseXP")[4], 105);
}

TEST_F(XPandLevelBankTest, HorseXPStopsPastTheLastBoundAndTheTopLevelCannotRise) {
    XPandLevelBank bank(Stores());
    bank.AddHorseXP(0, INT_MAX);
    // As with the player, the cap is one above the last bound, so the top level is reached and the
    // XP can go no further.
    EXPECT_EQ(bank.GetHorseXP(0), 392823);
    EXPECT_EQ(bank.CalcHorseLevel(0), 53);
    int raised = 0;
    auto sub = bank.HorseXPValueChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs&) { ++raised; });
    bank.IncreaseHorseLevel(0);
    // With no next bound to fill up to, the call changes nothing and stays silent.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(bank.CalcHorseLowerXPBound(0), 354175);
    EXPECT_EQ(bank.CalcHorseUpperXPBound(0), 392822);
}

TEST_F(XPandLevelBankTest, SlotsOutsideTheStablesReadZeroAndChangeNothing) {
    XPandLevelBank bank(Stores());
    int raised = 0;
    auto a = bank.HorseXPValueChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs&) { ++raised; });
    // One below the first slot, one past the last, and one far outside.
    for (int slot : {-1, 20, 1000}) {
        SCOPED_TRACE(slot);
        bank.AddHorseXP(slot, 50);
        bank.IncreaseHorseLevel(slot);
        bank.ResetHorseXP(slot);
        EXPECT_EQ(bank.GetHorseXP(slot), 0);
        EXPECT_EQ(bank.CalcHorseLevel(slot), 0);
        EXPECT_EQ(bank.CalcHorseLowerXPBound(slot), 0);
        EXPECT_EQ(bank.CalcHorseUpperXPBound(slot), 0);
    }
    EXPECT_EQ(raised, 0);
    // A reset of a valid slot writes the array, so the missing key shows that the resets were
    // turned away too.
    EXPECT_FALSE(Plain().HasKey("HorseXP"));
}

TEST_F(XPandLevelBankTest, AShortStoredArrayIsPaddedWithZeros) {
    Arrays().SetIntArray("HorseXP", {300, 700});
    XPandLevelBank bank(Stores());
    EXPECT_EQ(bank.GetHorseXP(1), 700);
    EXPECT_EQ(bank.GetHorseXP(19), 0);
    bank.AddHorseXP(19, 10);
    // The first change writes the array back at its full length of 20, with the older values in
    // their places.
    const auto stored = Arrays().GetIntArray("HorseXP");
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored[1], 700);
    EXPECT_EQ(stored[19], 10);
}

TEST_F(XPandLevelBankTest, ResetHorseXPStoresWithoutAnEvent) {
    XPandLevelBank bank(Stores());
    bank.AddHorseXP(2, 300);
    int raised = 0;
    auto sub = bank.HorseXPValueChanged.Subscribe([&](XPandLevelBank&, const IntIdEventArgs&) { ++raised; });
    bank.ResetHorseXP(2);
    EXPECT_EQ(bank.GetHorseXP(2), 0);
    EXPECT_EQ(Arrays().GetIntArray("HorseXP")[2], 0);
    // Whoever shows this horse's XP is not told of the reset and has to read it again.
    EXPECT_EQ(raised, 0);
}

// Stands in for the stables with plain arrays that a test fills by slot. An occupant of -1 means
// an empty stable, while 0 is a horse like the others. Ids must lie from 0 to 19, since the
// lookups do not check them.
class FakeStables : public StablesQuery {
public:
    int GetOwnedStablesCount() override { return owned; }
    int GetHorseInStable(int stableID) override { return occupant[static_cast<std::size_t>(stableID)]; }
    bool IsHorseBeingAdded(int stableID) override { return delivering[static_cast<std::size_t>(stableID)]; }

    int owned = 6;
    std::vector<int> occupant = std::vector<int>(20, -1);
    std::vector<bool> delivering = std::vector<bool>(20, false);
};

TEST_F(XPandLevelBankTest, LowestXPHorseTakesTheLowestSlotOnATieAndSkipsDeliveries) {
    XPandLevelBank bank(Stores());
    FakeStables stables;
    // No stable has a horse yet, which gives -1 rather than slot 0.
    EXPECT_EQ(bank.GetLowestXPHorse(stables), -1);
    stables.occupant[2] = 0;
    stables.occupant[5] = 1;
    stables.occupant[3] = 2;
    stables.delivering[3] = true; // no XP at all, but not there yet
    bank.AddHorseXP(2, 40);
    bank.AddHorseXP(5, 40);
    // Slots 2 and 5 both have 40 XP, and the lower slot wins.
    EXPECT_EQ(bank.GetLowestXPHorse(stables), 2);
    bank.AddHorseXP(2, 1);
    // With 41 against 40 the tie is broken, so slot 5 has the least.
    EXPECT_EQ(bank.GetLowestXPHorse(stables), 5);
    // The count covers slots 0 to 4, so slot 5 drops out although its horse is still listed.
    stables.owned = 5; // slot 5 is no longer owned
    EXPECT_EQ(bank.GetLowestXPHorse(stables), 2);
}

}
}
