#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// The store's transaction ids whose packages this profile was granted, kept in the
// tamper-resistant store, so that no purchase is granted twice (a success seen again after
// a scene change, a restore of a purchase already delivered).
class GrantedPurchases {
public:
    static constexpr const char* KEY = "GrantedPurchases";

    explicit GrantedPurchases(engine::prefs::ProtectedStore& store);

    bool Contains(std::string_view transactionId) const;
    void Add(const std::string& transactionId);

private:
    std::vector<std::string> Read() const;
    engine::prefs::ProtectedStore& store;
};

}
