#pragma once

#include "horses/records/HorseData.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Runtime;
namespace prefs {
class ProtectedStore;
}
}

namespace QuillmoorGames::Stallwend {

// The look records of the owned horses, one per stable slot, kept in memory for the whole
// process and in the protected store (fourteen keys per slot, "HorseData_<slot><suffix>").
// The records handed out are the cached ones: changing one changes the cache.
class HorseDataManager {
public:
    static constexpr const char* KEY_PREFIX = "HorseData_";

    // The process-wide instance, loaded from the store when first used.
    static HorseDataManager& Instance();

    // Over the runtime's protected store.
    explicit HorseDataManager(engine::Runtime& runtime);

    // The cached record of the slot; nullptr when it has none.
    std::shared_ptr<HorseData> GetHorseData(int stableID) const;
    bool HasHorseDataAt(int stableID) const;
    // Gives an empty slot its record (its stableID becomes the slot) and saves it. Refused
    // for a slot that already has one and for a slot outside 0..19.
    void AddNewHorseData(int stableID, std::shared_ptr<HorseData> newHorseData);
    // Caches the record under its own stableID and writes its fourteen keys, then flushes
    // the store. A record of no slot (or outside 0..19) is neither cached nor stored.
    void SaveHorseData(std::shared_ptr<HorseData> horseData);
    // Uncaches the slot and deletes its fourteen keys.
    void RemoveHorseData(int stableID);
    // Caches without storing.
    void ChangeHorseData(int stableID, std::shared_ptr<HorseData> newHorseData);
    // Empties the cache (the game reboots after a reset); nothing is reloaded.
    void ClearCachedHorseData();
    void LoadHorseData();

private:
    template <class E>
    void LoadField(int slot, const char* suffix, E& field) const;

    engine::prefs::ProtectedStore& store;
    std::map<int, std::shared_ptr<HorseData>> horseDataHolder;
};

}
