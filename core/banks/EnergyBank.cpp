/*
 * Keeps one energy value per stable slot in a vector and writes the whole array back after each
 * change. Adding is capped by the level that the XP bank reports at that moment, and using stops
 * at 0.
 */
#include "core/banks/EnergyBank.h"

#include "core/tables/DifficultyCurves.h"
#include "core/banks/SaturatingAdd.h"
#include "core/hub/StableSlots.h"

#include "engine/prefs/ArrayStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

// Later accesses check only IsStableSlot, so the vector must have an entry for every slot;
// PadArray is there for that.
EnergyBank::EnergyBank(engine::prefs::ArrayStore& store, XPandLevelBank& xpBank)
    : store(store),
      horseEnergy(PadArray(store.GetIntArray(ENERGY_KEY, STARTING_ENERGY, MAX_STABLE_SLOTS), MAX_STABLE_SLOTS,
                           STARTING_ENERGY)),
      xpLevelBank(xpBank) {}

int EnergyBank::GetHorseEnergy(int horseID) const {
    return IsStableSlot(horseID) ? horseEnergy[static_cast<std::size_t>(horseID)] : 0;
}

int EnergyBank::GetMaxEnergy(int playerLevel) const {
    const auto& caps = DifficultyCurves::MaxEnergyPerPlayerLevel;
    // A level past the end of the table gets the last cap, a negative one the first.
    const int level = std::clamp(playerLevel, 0, static_cast<int>(caps.size()) - 1);
    return caps[static_cast<std::size_t>(level)];
}

void EnergyBank::AddEnergy(int horseID, int energy) {
    if (energy < 0 || !IsStableSlot(horseID)) return;
    int& value = horseEnergy[static_cast<std::size_t>(horseID)];
    // The cap applies to the sum, so a horse holding 12 under a cap of 10 drops to 10 even when 0
    // is added.
    value = std::clamp(SaturatingAdd(value, energy), 0, GetMaxEnergy(xpLevelBank.PlayerLevel()));
    Store();
    EnergyValueChanged.Raise(*this, IntIdEventArgs(horseID));
}

bool EnergyBank::UseEnergy(int horseID, int energy) {
    if (energy < 0 || !IsStableSlot(horseID)) return false;
    int& value = horseEnergy[static_cast<std::size_t>(horseID)];
    value = SaturatingAdd(value, -energy);
    // Using 5 of 3 gives -2, which is kept as 0. EnergyExpired comes before EnergyValueChanged,
    // and its listeners already read 0.
    if (value <= 0) {
        value = 0;
        EnergyExpired.Raise();
    }
    Store();
    EnergyValueChanged.Raise(*this, IntIdEventArgs(horseID));
    return true;
}

void EnergyBank::ResetEnergy(int horseID) {
    if (!IsStableSlot(horseID)) return;
    horseEnergy[static_cast<std::size_t>(horseID)] = 0;
    Store();
}

void EnergyBank::Store() const { store.SetIntArray(ENERGY_KEY, horseEnergy); }

}
