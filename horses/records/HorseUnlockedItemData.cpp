/*
 * Tracks which accessories one id has unlocked, as a flag list per kind and a running count of the
 * set flags. Construction reads the lists from the store; after that the per-kind unlock methods
 * all pass through UnlockItem, which writes the changed list back at once. The count must match
 * the set flags, so code that changes a list has to update it too.
 */
#include "horses/records/HorseUnlockedItemData.h"

#include "engine/prefs/ArrayStore.h"

namespace QuillmoorGames::Stallwend {

namespace {

// Indexed by the AccessoryType number, so the order must follow that enumeration; otherwise one
// kind would read and write another kind's key.
constexpr std::array<const char*, NumAccessoryTypes> suffixes{
    HorseUnlockedItemData::HEAD_DATA, HorseUnlockedItemData::BODY_DATA, HorseUnlockedItemData::LEG_DATA,
    HorseUnlockedItemData::TAIL_DATA, HorseUnlockedItemData::MANE_DATA, HorseUnlockedItemData::EYE_DATA,
    HorseUnlockedItemData::PARTICLE_DATA, HorseUnlockedItemData::TRAIL_DATA};

}

HorseUnlockedItemData::HorseUnlockedItemData(engine::prefs::ArrayStore& store, int horseStableID)
    : HorseStableID(horseStableID), store(&store) {
    for (int k = 0; k < NumAccessoryTypes; ++k) {
        const auto type = static_cast<AccessoryType>(k);
        const auto length = static_cast<std::size_t>(NumWearableValues(type));
        // A stored list of another length (an older or damaged store) is read into the
        // kind's length, so no entry is ever out of range.
        Flags& flags = lists[static_cast<std::size_t>(k)];
        flags = store.GetBoolArray(Key(type), false, static_cast<int>(length));
        flags.resize(length, false);
        // Counted after the resize, so flags cut off from an overlong stored list are not
        // included.
        numUnlockedItems += CountTruesInArray(flags);
    }
}

void HorseUnlockedItemData::UnlockHeadItem(int value) { UnlockItem(AccessoryType::HEAD, value); }
void HorseUnlockedItemData::UnlockBodyItem(int value) { UnlockItem(AccessoryType::BODY, value); }
void HorseUnlockedItemData::UnlockLegItem(int value) { UnlockItem(AccessoryType::LEG, value); }
void HorseUnlockedItemData::UnlockTailItem(int value) { UnlockItem(AccessoryType::TAIL, value); }
void HorseUnlockedItemData::UnlockManeItem(int value) { UnlockItem(AccessoryType::MANE, value); }
void HorseUnlockedItemData::UnlockEyeItem(int value) { UnlockItem(AccessoryType::EYE, value); }
void HorseUnlockedItemData::UnlockParticleItem(int value) { UnlockItem(AccessoryType::PARTICLE, value); }
void HorseUnlockedItemData::UnlockTrailItem(int value) { UnlockItem(AccessoryType::TRAIL, value); }

int HorseUnlockedItemData::NumLockedItems() const {
    int total = 0;
    for (const Flags& flags : lists) total += static_cast<int>(flags.size());
    // With 40 entries over all lists and 12 unlocked, 28 are locked.
    return total - numUnlockedItems;
}

void HorseUnlockedItemData::ResetUnlockedData(const HorseUnlockedItemData& allHorsesUnlockedData) {
    for (int k = 0; k < NumAccessoryTypes; ++k) {
        // Copies list by list because assigning the whole record would also take over its
        // HorseStableID, and Store would then write under the other record's keys.
        lists[static_cast<std::size_t>(k)] = allHorsesUnlockedData.lists[static_cast<std::size_t>(k)];
        Store(static_cast<AccessoryType>(k));
    }
    numUnlockedItems = allHorsesUnlockedData.numUnlockedItems;
}

int HorseUnlockedItemData::CountTruesInArray(const Flags& flags) {
    int n = 0;
    for (bool f : flags) n += f ? 1 : 0;
    return n;
}

bool HorseUnlockedItemData::IsUnlocked(AccessoryType type, int value) const {
    const Flags& flags = Items(type);
    // Value 1 reads entry 0. The range test comes first, so 0, a negative value or one past the
    // end gives false without touching the list.
    return value >= 1 && value <= static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(value - 1)];
}

void HorseUnlockedItemData::UnlockItem(AccessoryType type, int value) {
    Flags& flags = lists[static_cast<std::size_t>(type)];
    if (value < 1 || value > static_cast<int>(flags.size())) return;
    const auto i = static_cast<std::size_t>(value - 1);
    // Returning here keeps a repeated unlock from raising the count twice and saves a needless
    // write.
    if (flags[i]) return;
    flags[i] = true;
    Store(type);
    ++numUnlockedItems;
}

void HorseUnlockedItemData::Store(AccessoryType type) const {
    store->SetBoolArray(Key(type), Items(type));
}

std::string HorseUnlockedItemData::Key(AccessoryType type) const {
    // Id 3 and HEAD give "HorseUnlockData_3_Head"; the all-horses id gives
    // "HorseUnlockData_-1_Head", so it never collides with a slot.
    return UNLOCK_DATA + std::to_string(HorseStableID) + suffixes[static_cast<std::size_t>(type)];
}

}
