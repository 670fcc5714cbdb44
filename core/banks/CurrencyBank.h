#pragma once

#include "engine/core/Event.h"

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// Horseshoes (the soft currency) and gems (the hard currency), kept in the protected store.
// Every change is stored at once and followed by its event.
class CurrencyBank {
public:
    static constexpr int STARTING_HORSESHOES = 4000;
    static constexpr int STARTING_GEMS = 20;
    static constexpr const char* HORSESHOES_KEY = "Horseshoes";
    static constexpr const char* GEMS_KEY = "Gems";

    // On a fresh device stores the start amounts; then loads both totals.
    explicit CurrencyBank(engine::prefs::ProtectedStore& store);

    int HorseshoesTotal() const { return horseshoesTotal; }
    int GemsTotal() const { return gemsTotal; }

    // A negative amount is ignored; adding 0 still stores and raises. Totals stop at the
    // largest int.
    void AddHorseshoes(int amount);
    void AddHorseshoe();
    // False (and nothing changes) for a negative amount or when the total is short.
    bool UseHorseshoes(int amount);
    void AddGems(int amount);
    bool UseGems(int amount);

    // The total before the last change: counters count up from it, and the timed events
    // take total minus previous as what was just collected. The counters also set it.
    int previousHorseshoeTotal = 0;
    int previousGemsTotal = 0;

    engine::Event<CurrencyBank&> GemsChanged;
    engine::Event<CurrencyBank&> HorseshoesChanged;

private:
    void SetHorseshoes(int total);
    void SetGems(int total);

    engine::prefs::ProtectedStore& store;
    int horseshoesTotal = 0;
    int gemsTotal = 0;
};

}
