/*
 * Checks which accessories are unlocked for each of the twenty horse slots, and for all horses
 * together, and how that is saved. Tests unlock items through the shared holder, then read both
 * its lists and counts and the raw boolean arrays in the store. There is one array per horse and
 * kind, and the shared unlocks are kept under the id -1.
 */
#include "horses/records/UnlockedAccessoryHolder.h"

#include "tests/support/GameRuntimeTest.h"

namespace QuillmoorGames::Stallwend::MainScene {
namespace {

class UnlockedAccessoryHolderTest : public GameRuntimeTest {
protected:
    // Reads the store directly, so a test sees what was saved and not just what the holder
    // remembers.
    std::vector<bool> Stored(const std::string& key) { return Arrays().GetBoolArray(key); }
};

TEST_F(UnlockedAccessoryHolderTest, AFreshInstallHasEverythingLocked) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    EXPECT_EQ(&holder, &UnlockedAccessoryHolder::Instance());
    for (int slot = 0; slot < 20; ++slot) {
        // The 57 items of all kinds together are the total that the later locked counts are taken
        // from.
        EXPECT_EQ(holder.GetNumLockedItems(slot), 57);
        EXPECT_EQ(holder.GetNumUnlockedItems(slot), 0);
        EXPECT_TRUE(holder.GetHorseUnlockedItems(slot).empty());
    }
    EXPECT_EQ(holder.GetNumUnlockedItemsForAll(), 0);
    EXPECT_EQ(holder.unlockedForAllHorses.HorseStableID, -1);
}

TEST_F(UnlockedAccessoryHolderTest, UnlockingForOneSlotStoresThatKindOnce) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    holder.UnlockItemForHorse(2, Accessory(AccessoryType::HEAD, 3));
    const auto stored = Stored("HorseUnlockData_2_Head");
    ASSERT_EQ(stored.size(), 13u);
    // Head values count from 1, so head 3 is entry 2 of the 13.
    EXPECT_TRUE(stored[2]);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), true), 1);
    EXPECT_EQ(holder.GetNumUnlockedItems(2), 1);
    EXPECT_EQ(holder.GetNumLockedItems(2), 56);
    // Unlocking the same item again must not count it twice.
    holder.UnlockItemForHorse(2, Accessory(AccessoryType::HEAD, 3));
    EXPECT_EQ(holder.GetNumUnlockedItems(2), 1);
    EXPECT_EQ(holder.GetNumUnlockedItems(3), 0);
    EXPECT_EQ(holder.GetHorseUnlockedItems(2), (std::vector<Accessory>{{AccessoryType::HEAD, 3}}));
}

TEST_F(UnlockedAccessoryHolderTest, UnlockingForAllHorsesWritesTwentyOneArrays) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    holder.UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, 5));
    // Id -1 is the shared list and 0 to 19 are the slots, which makes 21 arrays. Trail 5 is the
    // last of five entries.
    for (int id = -1; id < 20; ++id) {
        SCOPED_TRACE(id);
        const auto stored = Stored("HorseUnlockData_" + std::to_string(id) + "_Trail");
        ASSERT_EQ(stored.size(), 5u);
        EXPECT_TRUE(stored[4]);
    }
    EXPECT_EQ(holder.GetTrailsUnlockedForAll(), (std::vector<TrailAccessory>{TrailAccessory::WHITE}));
    EXPECT_EQ(holder.GetNumUnlockedItemsForAll(), 1);
    EXPECT_EQ(holder.GetNumUnlockedItems(12), 1);
}

TEST_F(UnlockedAccessoryHolderTest, LockedItemsAreListedByKindThenValueUpToThePlayerLevel) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    const std::vector<Accessory> expected{{AccessoryType::HEAD, 2}, {AccessoryType::HEAD, 6}, {AccessoryType::LEG, 13},
                                          {AccessoryType::LEG, 14}, {AccessoryType::LEG, 16}, {AccessoryType::MANE, 2}};
    // At level 1 only these six are offered; the comparison also fixes their order.
    EXPECT_EQ(holder.GetHorseLockedItems(5, 1), expected);

    holder.UnlockItemForHorse(5, Accessory(AccessoryType::LEG, 14));
    auto atLevel4 = holder.GetItemsForHorse(5, false, 4);
    EXPECT_EQ(std::count(atLevel4.begin(), atLevel4.end(), Accessory(AccessoryType::LEG, 14)), 0);
    // Eye value 1 is Eye2, which opens at level 4.
    EXPECT_EQ(std::count(atLevel4.begin(), atLevel4.end(), Accessory(AccessoryType::EYE, 1)), 1);
    EXPECT_EQ(std::count(atLevel4.begin(), atLevel4.end(), Accessory(AccessoryType::TAIL, 1)), 1);
    // Level 100 is meant to lie above every item's level, leaving 57 less the one unlocked leg
    // item.
    EXPECT_EQ(holder.GetHorseLockedItems(5, 100).size(), 56u);
}

TEST_F(UnlockedAccessoryHolderTest, SellingResetsTheSlotToTheAllHorsesUnlocks) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    holder.UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, 5));
    holder.UnlockItemForHorse(4, Accessory(AccessoryType::TRAIL, 2));
    holder.UnlockItemForHorse(4, Accessory(AccessoryType::HEAD, 1));
    // The shared trail counts for the slot too: one shared and two of its own make 3.
    EXPECT_EQ(holder.GetNumUnlockedItems(4), 3);
    holder.ClearDataForHorse(4);
    EXPECT_EQ(holder.GetHorseUnlockedItems(4), (std::vector<Accessory>{{AccessoryType::TRAIL, 5}}));
    EXPECT_EQ(holder.GetNumUnlockedItems(4), holder.GetNumUnlockedItemsForAll());
    const auto trails = Stored("HorseUnlockData_4_Trail");
    // Trail 2, bought for this slot alone, is locked again in the store, while the shared trail 5
    // stays.
    EXPECT_FALSE(trails[1]);
    EXPECT_TRUE(trails[4]);
    EXPECT_FALSE(Stored("HorseUnlockData_4_Head")[0]);
}

TEST_F(UnlockedAccessoryHolderTest, UnlocksSurviveARestart) {
    UnlockedAccessoryHolder::Instance().UnlockItemForHorse(9, Accessory(AccessoryType::EYE, 10));
    // Drops the holder, so the next Instance() builds a new one that knows only what was saved.
    rt.DropSingles();
    auto& holder = UnlockedAccessoryHolder::Instance();
    EXPECT_EQ(holder.GetNumUnlockedItems(9), 1);
    EXPECT_EQ(holder.GetHorseUnlockedItems(9), (std::vector<Accessory>{{AccessoryType::EYE, 10}}));
}

TEST_F(UnlockedAccessoryHolderTest, ValuesSlotsAndKindsOutsideTheDataChangeNothing) {
    auto& holder = UnlockedAccessoryHolder::Instance();
    holder.UnlockItemForHorse(20, Accessory(AccessoryType::HEAD, 1));
    holder.UnlockItemForHorse(-1, Accessory(AccessoryType::HEAD, 1));
    // Head values run from 1 to 13, so 0 and 14 lie just outside on either side.
    holder.UnlockItemForHorse(0, Accessory(AccessoryType::HEAD, 0));
    holder.UnlockItemForHorse(0, Accessory(AccessoryType::HEAD, 14));
    holder.UnlockItemForHorse(0, Accessory(AccessoryType::BODY, 1));
    holder.UnlockItemForHorse(0, Accessory(AccessoryType::EYE, -4));
    holder.UnlockItemForHorse(0, Accessory(static_cast<AccessoryType>(8), 1));
    holder.ClearDataForHorse(31);
    EXPECT_EQ(holder.GetNumUnlockedItems(0), 0);
    EXPECT_EQ(holder.GetNumUnlockedItems(20), 0);
    // A slot outside 0 to 19 has no items at all, so its locked count is 0 and not 57.
    EXPECT_EQ(holder.GetNumLockedItems(-1), 0);
    EXPECT_TRUE(holder.GetItemsForHorse(20, false, 40).empty());
    // Nothing was written either, not even by clearing slot 31.
    EXPECT_TRUE(Plain().Keys().empty());
}

TEST_F(UnlockedAccessoryHolderTest, StoredListsOfAnotherLengthAreReadIntoTheKindsLength) {
    // Stored before the holder is first asked for, so that it loads these lists.
    Arrays().SetBoolArray("HorseUnlockData_1_Tail", {true, false, true});
    Arrays().SetBoolArray("HorseUnlockData_1_Particle", {true, true, true, true, true, true});
    auto& holder = UnlockedAccessoryHolder::Instance();
    // The short tail list gives 2. The particle list has six entries but only the first 3 fit its
    // kind, which makes 5 in all and leaves 52 locked.
    EXPECT_EQ(holder.GetNumUnlockedItems(1), 5);
    EXPECT_EQ(holder.GetNumLockedItems(1), 52);
    holder.UnlockItemForHorse(1, Accessory(AccessoryType::TAIL, 5));
    // The next save writes the tail list at its full length of five: the missing fourth entry
    // becomes false and tail 5 sets the last.
    EXPECT_EQ(Stored("HorseUnlockData_1_Tail"), (std::vector<bool>{true, false, true, false, true}));
}

}
}
