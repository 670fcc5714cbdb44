/*
 * Holds one unlock record per stable slot plus one for all horses, and sends each unlock to the
 * right record method by accessory kind. Slot ids index the vector directly, so the methods taking
 * an id check it first and outside the range do nothing or return an empty list or zero. The
 * records write themselves to the store when they change, so no separate save step is needed here.
 */
#include "horses/records/UnlockedAccessoryHolder.h"

#include "core/tables/DifficultyCurves.h"
#include "core/hub/StableSlots.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

std::vector<HorseUnlockedItemData> ReadSlots(engine::prefs::ArrayStore& store) {
    std::vector<HorseUnlockedItemData> slots;
    slots.reserve(MAX_STABLE_SLOTS);
    // Slots must be added in ascending order, because the rest of the class takes the vector index
    // as the slot id.
    for (int slot = 0; slot < MAX_STABLE_SLOTS; ++slot) slots.emplace_back(store, slot);
    return slots;
}

}

UnlockedAccessoryHolder& UnlockedAccessoryHolder::Instance() {
    return engine::Runtime::Current().Single<UnlockedAccessoryHolder>();
}

UnlockedAccessoryHolder::UnlockedAccessoryHolder(engine::Runtime& runtime)
    : horseUnlockedItems(ReadSlots(runtime.GetArrayPrefs())), unlockedForAllHorses(runtime.GetArrayPrefs(), ALL_HORSES) {}

void UnlockedAccessoryHolder::UnlockItemForHorse(int stableID, const Accessory& accessory) {
    if (!IsStableSlot(stableID)) return;
    UnlockItemForHorse(horseUnlockedItems[static_cast<std::size_t>(stableID)], accessory);
}

// Works on a record rather than an id, so that the all-horses record, which has no place in the
// vector, goes through the same dispatch.
void UnlockedAccessoryHolder::UnlockItemForHorse(HorseUnlockedItemData& data, const Accessory& accessory) {
    switch (accessory.Type) {
    case AccessoryType::HEAD: UnlockHeadItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::BODY: UnlockBodyItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::LEG: UnlockLegItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::TAIL: UnlockTailItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::MANE: UnlockManeItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::EYE: UnlockEyeItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::PARTICLE: UnlockParticleItemForHorse(data, accessory.EnumValue); break;
    case AccessoryType::TRAIL: UnlockTrailItemForHorse(data, accessory.EnumValue); break;
    }
}

void UnlockedAccessoryHolder::UnlockItemForAllHorses(const Accessory& accessory) {
    UnlockItemForHorse(unlockedForAllHorses, accessory);
    // A slot that already has the accessory ignores the call, so its count does not rise twice.
    for (auto& data : horseUnlockedItems) UnlockItemForHorse(data, accessory);
}

std::vector<Accessory> UnlockedAccessoryHolder::GetItemsForHorse(int stableID, bool unlocked, int playerLevel) const {
    std::vector<Accessory> items;
    if (!IsStableSlot(stableID)) return items;
    const HorseUnlockedItemData& data = horseUnlockedItems[static_cast<std::size_t>(stableID)];
    for (int k = 0; k < NumAccessoryTypes; ++k) {
        const auto type = static_cast<AccessoryType>(k);
        const auto& flags = data.Items(type);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const int value = static_cast<int>(i) + 1;
            if (flags[i] != unlocked) continue;
            // An accessory without an unlock level appears in neither the locked nor the unlocked
            // list, whatever its flag says.
            const auto level = DifficultyCurves::AccessoryUnlockLevel(type, value);
            // The level itself is enough: an accessory of level 12 is listed at player level 12
            // but not at 11.
            if (!level || playerLevel < *level) continue;
            items.emplace_back(type, value);
        }
    }
    return items;
}

std::vector<Accessory> UnlockedAccessoryHolder::GetHorseUnlockedItems(int stableID) const {
    // The fixed 100 takes the place of a player level, so an unlocked accessory is listed whatever
    // the player's current level, as long as its own level is at most 100.
    return GetItemsForHorse(stableID, true, 100);
}

std::vector<Accessory> UnlockedAccessoryHolder::GetHorseLockedItems(int stableID, int playerLevel) const {
    return GetItemsForHorse(stableID, false, playerLevel);
}

int UnlockedAccessoryHolder::GetNumUnlockedItems(int stableID) const {
    return IsStableSlot(stableID) ? horseUnlockedItems[static_cast<std::size_t>(stableID)].NumUnlockedItems() : 0;
}

// Counts flags without looking at unlock levels, so the number can be larger than the list
// GetHorseLockedItems returns for the same slot.
int UnlockedAccessoryHolder::GetNumLockedItems(int stableID) const {
    return IsStableSlot(stableID) ? horseUnlockedItems[static_cast<std::size_t>(stableID)].NumLockedItems() : 0;
}

std::vector<TrailAccessory> UnlockedAccessoryHolder::GetTrailsUnlockedForAll() const {
    std::vector<TrailAccessory> trails;
    const auto& flags = unlockedForAllHorses.Items(AccessoryType::TRAIL);
    // Entry 0 stands for trail value 1, hence the i + 1 in the cast.
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) trails.push_back(static_cast<TrailAccessory>(i + 1));
    return trails;
}

// Drops what was unlocked for this slot alone and keeps what was unlocked for all horses; the
// slot's stored lists are rewritten in the same call.
void UnlockedAccessoryHolder::ClearDataForHorse(int stableID) {
    if (!IsStableSlot(stableID)) return;
    horseUnlockedItems[static_cast<std::size_t>(stableID)].ResetUnlockedData(unlockedForAllHorses);
}

}
