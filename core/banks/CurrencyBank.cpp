/*
 * Keeps two currency totals in memory and writes each change through to the protected store.
 * Adding and spending first note the old total in the public previous field, then go through
 * SetHorseshoes or SetGems, so a listener can already read the new total, the old one and the
 * stored value.
 */
#include "core/banks/CurrencyBank.h"

#include "core/banks/SaturatingAdd.h"

#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

CurrencyBank::CurrencyBank(engine::prefs::ProtectedStore& store) : store(store) {
    // The horseshoes key alone marks a used store: if it exists, a missing gems key reads as 0,
    // not as the start amount.
    if (!store.HasKey(HORSESHOES_KEY)) {
        store.SetInt(HORSESHOES_KEY, STARTING_HORSESHOES);
        store.SetInt(GEMS_KEY, STARTING_GEMS);
    }
    horseshoesTotal = store.GetInt(HORSESHOES_KEY, 0);
    gemsTotal = store.GetInt(GEMS_KEY, 0);
    // Equal at load, so total minus previous starts at 0.
    previousHorseshoeTotal = horseshoesTotal;
    previousGemsTotal = gemsTotal;
}

void CurrencyBank::AddHorseshoes(int amount) {
    if (amount < 0) return;
    previousHorseshoeTotal = horseshoesTotal;
    SetHorseshoes(SaturatingAdd(horseshoesTotal, amount));
}

void CurrencyBank::AddHorseshoe() { AddHorseshoes(1); }

bool CurrencyBank::UseHorseshoes(int amount) {
    // Spending the whole total is allowed and leaves 0.
    if (amount < 0 || horseshoesTotal < amount) return false;
    previousHorseshoeTotal = horseshoesTotal;
    SetHorseshoes(horseshoesTotal - amount);
    return true;
}

void CurrencyBank::AddGems(int amount) {
    if (amount < 0) return;
    previousGemsTotal = gemsTotal;
    SetGems(SaturatingAdd(gemsTotal, amount));
}

bool CurrencyBank::UseGems(int amount) {
    if (amount < 0 || gemsTotal < amount) return false;
    previousGemsTotal = gemsTotal;
    SetGems(gemsTotal - amount);
    return true;
}

void CurrencyBank::SetHorseshoes(int total) {
    horseshoesTotal = total;
    store.SetInt(HORSESHOES_KEY, horseshoesTotal);
    HorseshoesChanged.Raise(*this);
}

void CurrencyBank::SetGems(int total) {
    gemsTotal = total;
    store.SetInt(GEMS_KEY, gemsTotal);
    GemsChanged.Raise(*this);
}

}
