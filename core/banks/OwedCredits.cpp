/*
 * Keeps amounts owed in the protected store, one prefixed key per account. Nothing is cached: each
 * operation reads the store through Owed, so another object over the same store sees the same
 * debts.
 */
#include "core/banks/OwedCredits.h"

#include "core/banks/SaturatingAdd.h"

#include "engine/prefs/ProtectedStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

void OwedCredits::Owe(std::string_view account, int amount) {
    if (amount <= 0) return;
    store.SetInt(Key(account), SaturatingAdd(Owed(account), amount));
}

int OwedCredits::Take(std::string_view account, int amount) {
    const int owed = Owed(account);
    // With 30 owed, asking for 50 takes 30 and removes the key, while asking for 10 leaves 20; a
    // negative request takes nothing.
    const int taken = std::clamp(amount, 0, owed);
    if (taken == 0) return 0;
    // An account paid off goes, so that a profile keeps no trace of settled debts.
    if (taken == owed)
        store.DeleteKey(Key(account));
    else
        store.SetInt(Key(account), owed - taken);
    return taken;
}

// A negative stored value reads as 0, which also keeps the clamp range in Take valid.
int OwedCredits::Owed(std::string_view account) const { return std::max(0, store.GetInt(Key(account), 0)); }

std::vector<std::pair<std::string, int>> OwedCredits::Accounts() const {
    std::vector<std::pair<std::string, int>> accounts;
    for (const std::string& key : store.Keys()) {
        if (!key.starts_with(KEY_PREFIX)) continue;
        std::string account = key.substr(KEY_PREFIX.size());
        if (const int owed = Owed(account); owed > 0) accounts.emplace_back(std::move(account), owed);
    }
    return accounts;
}

}
