/*
 * Keeps one look record per occupied stable slot in a map and mirrors it in the protected store,
 * one key per field. Construction fills the map from the store; after that, lookups are answered
 * from the map alone. Records are shared pointers, so a caller's edit shows in the cache at once
 * but reaches the store only through SaveHorseData. The stored "_StableID" key decides at load
 * whether a slot holds a horse at all.
 */
#include "horses/records/HorseDataManager.h"

#include "core/hub/StableSlots.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

#include <array>

namespace QuillmoorGames::Stallwend {

namespace {

// In the order they are written and deleted.
constexpr const char* STABLE_ID = "_StableID";
constexpr const char* HORSE_BREED = "_HorseBreed";
constexpr const char* LEG_ACCESSORY = "_LegAccessory";
constexpr const char* HEAD_ACCESSORY = "_HeadAccessory";
constexpr const char* BODY_ACCESSORY = "_BodyAccessory";
constexpr const char* TAIL_ACCESSORY = "_TailAccessory";
constexpr const char* MANE_ACCESSORY = "_ManeAccessory";
constexpr const char* BODY_MATERIAL = "_BodyMaterial";
constexpr const char* TAIL_AND_MANE_MATERIAL = "_TailAndManeMaterial";
constexpr const char* EYE_MATERIAL = "_EyeMaterial";
constexpr const char* PARTICLE_ACCESSORY = "_ParticleAccessory";
constexpr const char* TRAIL_ACCESSORY = "_TrailAccessory";
constexpr const char* HAS_WINGS = "_hasWings";
constexpr const char* HORN_MATERIAL = "_HornMaterial";

// RemoveHorseData walks this list, so a suffix that is written but missing here would leave its
// key behind when the horse is removed.
constexpr std::array<const char*, 14> allSuffixes{
    STABLE_ID, HORSE_BREED, LEG_ACCESSORY, HEAD_ACCESSORY, BODY_ACCESSORY, TAIL_ACCESSORY, MANE_ACCESSORY,
    BODY_MATERIAL, TAIL_AND_MANE_MATERIAL, EYE_MATERIAL, PARTICLE_ACCESSORY, TRAIL_ACCESSORY, HAS_WINGS, HORN_MATERIAL};

// For example, slot 3 with HORSE_BREED gives "HorseData_3_HorseBreed".
std::string Key(int slot, const char* suffix) { return HorseDataManager::KEY_PREFIX + std::to_string(slot) + suffix; }

}

// A stored int of 0 or more replaces the field's default; an absent key reads -1 and keeps it.
template <class E>
void HorseDataManager::LoadField(int slot, const char* suffix, E& field) const {
    // There is no upper check: a stored coat of 40 is kept as a BodyMaterial without a member, for
    // which MemberName gives empty text.
    const int stored = store.GetInt(Key(slot, suffix), -1);
    if (stored >= 0) field = static_cast<E>(stored);
}

HorseDataManager& HorseDataManager::Instance() { return engine::Runtime::Current().Single<HorseDataManager>(); }

// The store reference must be bound before LoadHorseData runs, since loading reads through it; the
// store has to outlive this object.
HorseDataManager::HorseDataManager(engine::Runtime& runtime) : store(runtime.GetProtectedPrefs()) { LoadHorseData(); }

std::shared_ptr<HorseData> HorseDataManager::GetHorseData(int stableID) const {
    // Uses find because operator[] would insert a null record for an empty slot, and
    // HasHorseDataAt would then report a horse there.
    auto it = horseDataHolder.find(stableID);
    return it == horseDataHolder.end() ? nullptr : it->second;
}

bool HorseDataManager::HasHorseDataAt(int stableID) const { return horseDataHolder.contains(stableID); }

void HorseDataManager::AddNewHorseData(int stableID, std::shared_ptr<HorseData> newHorseData) {
    if (!newHorseData) return;
    if (!IsStableSlot(stableID)) {
        engine::Log::Warning("HorseDataManager: no stable slot " + std::to_string(stableID) + "; record not added");
        return;
    }
    // An occupied slot is never overwritten here; RemoveHorseData has to free it first.
    if (HasHorseDataAt(stableID)) {
        engine::Log::Warning("HorseDataManager: slot " + std::to_string(stableID) + " already holds a horse; record not added");
        return;
    }
    // SaveHorseData takes the slot from the record itself, so the id must be set before the call.
    // This changes the caller's own object.
    newHorseData->stableID = stableID;
    SaveHorseData(std::move(newHorseData));
}

void HorseDataManager::SaveHorseData(std::shared_ptr<HorseData> horseData) {
    if (!horseData) return;
    const int slot = horseData->stableID;
    // Looks of no slot (a story horse on a storing body) would only leave keys that loading
    // never reads back.
    if (!IsStableSlot(slot)) return;
    // Caches the very object passed in, not a copy. If another record held the slot, pointers
    // handed out earlier now refer to a record the cache no longer knows.
    horseDataHolder[slot] = horseData;
    const HorseData& d = *horseData;
    // This key marks the slot as occupied: without it LoadHorseData skips the slot, whatever the
    // other thirteen keys hold.
    store.SetInt(Key(slot, STABLE_ID), slot);
    store.SetInt(Key(slot, HORSE_BREED), static_cast<int>(d.horseBreed));
    store.SetInt(Key(slot, LEG_ACCESSORY), static_cast<int>(d.legAccessory));
    store.SetInt(Key(slot, HEAD_ACCESSORY), static_cast<int>(d.headAccessory));
    store.SetInt(Key(slot, BODY_ACCESSORY), static_cast<int>(d.bodyAccessory));
    store.SetInt(Key(slot, TAIL_ACCESSORY), static_cast<int>(d.tailAccessory));
    store.SetInt(Key(slot, MANE_ACCESSORY), static_cast<int>(d.maneAccessory));
    store.SetInt(Key(slot, BODY_MATERIAL), static_cast<int>(d.bodyMaterial));
    store.SetInt(Key(slot, TAIL_AND_MANE_MATERIAL), static_cast<int>(d.tailAndManeMaterial));
    store.SetInt(Key(slot, EYE_MATERIAL), static_cast<int>(d.eyeMaterial));
    store.SetInt(Key(slot, PARTICLE_ACCESSORY), static_cast<int>(d.particleAccessory));
    store.SetInt(Key(slot, TRAIL_ACCESSORY), static_cast<int>(d.trailAccessory));
    store.SetBool(Key(slot, HAS_WINGS), d.hasWings);
    store.SetInt(Key(slot, HORN_MATERIAL), static_cast<int>(d.hornMaterial));
    store.Save();
}

void HorseDataManager::RemoveHorseData(int stableID) {
    if (!IsStableSlot(stableID)) return;
    // Drops only the manager's share; a caller still holding the pointer keeps a usable record
    // that is no longer cached.
    horseDataHolder.erase(stableID);
    for (const char* suffix : allSuffixes) store.DeleteKey(Key(stableID, suffix));
}

// The record's own stableID is left as it is, and SaveHorseData goes by that id, so it should
// already equal the slot passed here.
void HorseDataManager::ChangeHorseData(int stableID, std::shared_ptr<HorseData> newHorseData) {
    if (!newHorseData || !IsStableSlot(stableID)) return;
    horseDataHolder[stableID] = std::move(newHorseData);
}

// The stored keys stay, so a later LoadHorseData can bring the records back; until then lookups
// find no horse.
void HorseDataManager::ClearCachedHorseData() { horseDataHolder.clear(); }

void HorseDataManager::LoadHorseData() {
    horseDataHolder.clear();
    for (int slot = 0; slot < MAX_STABLE_SLOTS; ++slot) {
        const int storedId = store.GetInt(Key(slot, STABLE_ID), -1);
        if (storedId < 0) continue;
        // Starts from a default record so that a field whose key is absent keeps a usable look,
        // such as Horse_Clydesdale for the breed or BAY for the coat.
        auto d = std::make_shared<HorseData>();
        LoadField(slot, HORSE_BREED, d->horseBreed);
        LoadField(slot, LEG_ACCESSORY, d->legAccessory);
        LoadField(slot, HEAD_ACCESSORY, d->headAccessory);
        LoadField(slot, BODY_ACCESSORY, d->bodyAccessory);
        LoadField(slot, TAIL_ACCESSORY, d->tailAccessory);
        LoadField(slot, MANE_ACCESSORY, d->maneAccessory);
        LoadField(slot, BODY_MATERIAL, d->bodyMaterial);
        LoadField(slot, TAIL_AND_MANE_MATERIAL, d->tailAndManeMaterial);
        LoadField(slot, EYE_MATERIAL, d->eyeMaterial);
        LoadField(slot, PARTICLE_ACCESSORY, d->particleAccessory);
        LoadField(slot, TRAIL_ACCESSORY, d->trailAccessory);
        LoadField(slot, HORN_MATERIAL, d->hornMaterial);
        // A bool has no negative value to mean "absent", so a missing key simply reads as no
        // wings.
        d->hasWings = store.GetBool(Key(slot, HAS_WINGS), false);
        // Saving always writes a record under its own slot; a damaged store that says
        // otherwise still files the record under the slot it was read from.
        d->stableID = slot;
        horseDataHolder[slot] = std::move(d);
    }
}

}
