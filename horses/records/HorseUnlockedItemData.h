#pragma once

#include "core/tables/AccessoryType.h"

#include <array>
#include <string>
#include <vector>

namespace engine::prefs {
class ArrayStore;
}

namespace QuillmoorGames::Stallwend {

// The accessories unlocked for one stable slot (or, with id -1, for all horses): one flag
// list per kind, entry i standing for value i + 1, each stored whole in the array store
// under "HorseUnlockData_" + id + the kind's suffix.
class HorseUnlockedItemData {
public:
    static constexpr const char* UNLOCK_DATA = "HorseUnlockData_";
    static constexpr const char* HEAD_DATA = "_Head";
    static constexpr const char* BODY_DATA = "_Body";
    static constexpr const char* LEG_DATA = "_Leg";
    static constexpr const char* TAIL_DATA = "_Tail";
    static constexpr const char* MANE_DATA = "_Mane";
    static constexpr const char* EYE_DATA = "_Eye";
    static constexpr const char* PARTICLE_DATA = "_Particle";
    static constexpr const char* TRAIL_DATA = "_Trail";

    using Flags = std::vector<bool>;

    // Reads the eight lists of the id from the store and counts the unlocks.
    HorseUnlockedItemData(engine::prefs::ArrayStore& store, int horseStableID);

    // Unlock value `value` of the kind. A value outside 1 .. the kind's length is not part of
    // the kind and changes nothing.
    void UnlockHeadItem(int value);
    void UnlockBodyItem(int value);
    void UnlockLegItem(int value);
    void UnlockTailItem(int value);
    void UnlockManeItem(int value);
    void UnlockEyeItem(int value);
    void UnlockParticleItem(int value);
    void UnlockTrailItem(int value);

    int NumUnlockedItems() const { return numUnlockedItems; }
    int NumLockedItems() const;
    // Makes this record a copy of the all-horses record, storing each list under this id.
    void ResetUnlockedData(const HorseUnlockedItemData& allHorsesUnlockedData);
    static int CountTruesInArray(const Flags& flags);

    // The flags of a kind (entry i = value i + 1).
    const Flags& Items(AccessoryType type) const { return lists[static_cast<std::size_t>(type)]; }
    bool IsUnlocked(AccessoryType type, int value) const;

    int HorseStableID;

private:
    void UnlockItem(AccessoryType type, int value);
    void Store(AccessoryType type) const;
    std::string Key(AccessoryType type) const;

    engine::prefs::ArrayStore* store; // a pointer, so that records can be assigned
    std::array<Flags, NumAccessoryTypes> lists;
    int numUnlockedItems = 0;
};

}
