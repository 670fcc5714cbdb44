#pragma once

#include "core/tables/Accessory.h"
#include "horses/records/HorseUnlockedItemData.h"

#include <vector>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The accessory unlocks of the twenty stable slots and of all horses, one per process, read
// from the store on first use and written at each unlock and reset. Every all-horses unlock
// is also set in every slot, so resetting a sold horse's slot from the all-horses record
// never loses one.
class UnlockedAccessoryHolder {
public:
    static constexpr int ALL_HORSES = -1;

    static UnlockedAccessoryHolder& Instance();

    // Over the runtime's array store.
    explicit UnlockedAccessoryHolder(engine::Runtime& runtime);

    // A slot outside 0..19 (or a kind outside the eight) changes nothing.
    void UnlockItemForHorse(int stableID, const Accessory& accessory);
    void UnlockItemForHorse(HorseUnlockedItemData& data, const Accessory& accessory);
    // The all-horses record first, then every slot in order.
    void UnlockItemForAllHorses(const Accessory& accessory);

    // The slot's accessories whose flag equals `unlocked` and whose unlock level is at most
    // playerLevel, kinds in type order, values ascending; empty for a slot outside 0..19.
    std::vector<Accessory> GetItemsForHorse(int stableID, bool unlocked, int playerLevel) const;
    std::vector<Accessory> GetHorseUnlockedItems(int stableID) const;
    std::vector<Accessory> GetHorseLockedItems(int stableID, int playerLevel) const;
    int GetNumUnlockedItems(int stableID) const;
    int GetNumLockedItems(int stableID) const;
    int GetNumUnlockedItemsForAll() const { return unlockedForAllHorses.NumUnlockedItems(); }
    // A new list on each call; the caller may extend it.
    std::vector<TrailAccessory> GetTrailsUnlockedForAll() const;
    // Called when the slot's horse is sold: back to the all-horses unlocks.
    void ClearDataForHorse(int stableID);

    void UnlockHeadItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockHeadItem(value); }
    void UnlockBodyItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockBodyItem(value); }
    void UnlockLegItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockLegItem(value); }
    void UnlockTailItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockTailItem(value); }
    void UnlockManeItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockManeItem(value); }
    void UnlockEyeItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockEyeItem(value); }
    void UnlockParticleItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockParticleItem(value); }
    void UnlockTrailItemForHorse(HorseUnlockedItemData& data, int value) { data.UnlockTrailItem(value); }

    std::vector<HorseUnlockedItemData> horseUnlockedItems; // slot i at index i
    HorseUnlockedItemData unlockedForAllHorses;
};

}
