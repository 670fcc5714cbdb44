#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/banks/XPandLevelBank.h"

#include "engine/core/Event.h"

#include <vector>

namespace engine::prefs {
class ArrayStore;
}

namespace QuillmoorGames::Stallwend {

// The energy of each owned horse ("Energy", array store, one entry per stable slot), capped
// at the maximum of the player's level. Energy never refills by itself.
class EnergyBank {
public:
    static constexpr int STARTING_ENERGY = 0;
    static constexpr const char* ENERGY_KEY = "Energy";

    EnergyBank(engine::prefs::ArrayStore& store, XPandLevelBank& xpBank);

    // 0 for a slot outside 0..19.
    int GetHorseEnergy(int horseID) const;
    int GetMaxEnergy(int playerLevel) const;
    // A negative amount or a slot outside 0..19 is ignored; adding to a full horse still
    // stores and raises.
    void AddEnergy(int horseID, int energy);
    // False for a negative amount or a slot outside 0..19. Otherwise subtracts without a
    // shortage check (callers check first where a shortage must refuse the action).
    bool UseEnergy(int horseID, int energy);
    // Used when a horse is sold: no event.
    void ResetEnergy(int horseID);

    engine::Event<EnergyBank&, const IntIdEventArgs&> EnergyValueChanged; // ID = slot
    engine::Event<> EnergyExpired;

private:
    void Store() const;

    engine::prefs::ArrayStore& store;
    std::vector<int> horseEnergy;
    XPandLevelBank& xpLevelBank;
};

}
