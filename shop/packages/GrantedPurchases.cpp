/*
 * Stores the granted transaction ids as one comma-separated string under a single key. Nothing is
 * cached: each lookup splits the stored text again, so an object made for one purchase sees what
 * an earlier one added.
 */
#include "shop/packages/GrantedPurchases.h"

#include "engine/prefs/ProtectedStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
constexpr char kSeparator = ',';
}

GrantedPurchases::GrantedPurchases(engine::prefs::ProtectedStore& store) : store(store) {}

std::vector<std::string> GrantedPurchases::Read() const {
    std::vector<std::string> ids;
    const std::string text = store.GetString(KEY);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(kSeparator, from);
        if (to == std::string::npos) to = text.size();
        // Empty pieces are dropped, so "a,,b" gives a and b.
        if (to > from) ids.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return ids;
}

bool GrantedPurchases::Contains(std::string_view transactionId) const {
    const auto ids = Read();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void GrantedPurchases::Add(const std::string& transactionId) {
    // An id holding the separator would split into others; the store's ids never do.
    if (transactionId.empty() || transactionId.find(kSeparator) != std::string::npos || Contains(transactionId)) return;
    std::string text = store.GetString(KEY);
    // No separator goes before the first id: adding t1 and then t2 stores "t1" and then "t1,t2".
    if (!text.empty()) text += kSeparator;
    store.SetString(KEY, text + transactionId);
}

}
