#pragma once

#include "engine/core/Event.h"
#include "engine/prefs/DeviceKey.h"
#include "engine/prefs/PlainStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::prefs {

// Tamper-resistant values kept in the plain store under a prefix of their own. Each
// carries an HMAC-SHA-256 over its key, type and value, keyed by the device key; a value
// whose code does not match (edited, or copied from another key) reads as its default
// and raises Tampered.
class ProtectedStore {
public:
    static constexpr std::string_view KeyPrefix = "protected:";

    ProtectedStore(PlainStore& plain, DeviceKey key) : plain_(plain), key_(std::move(key)) {}

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Deletes this store's keys only, as one change.
    void DeleteAll();
    void Save();

    // This store's keys (without the prefix), sorted, and their decoded values for
    // listings. A listing marks a tampered value and raises nothing.
    std::vector<std::string> Keys() const;
    std::vector<PrefEntry> List() const;

    // Whether a plain store key belongs to a protected store.
    static bool IsProtectedKey(std::string_view plainKey) { return plainKey.starts_with(KeyPrefix); }

    // Raised with the key on every read of a value whose code does not match. Reads are
    // const, so the event is too.
    mutable Event<const std::string&> Tampered;

private:
    struct Decoded {
        char type;
        std::string value;
    };

    void Write(std::string_view key, char type, std::string_view value);
    // The value text when the key holds a sound value of that type; raises Tampered
    // for one whose code does not match.
    std::optional<std::string> Read(std::string_view key, char type) const;
    std::optional<Decoded> Decode(std::string_view key, const PrefValue& stored) const;
    std::string Code(std::string_view key, char type, std::string_view value) const;

    PlainStore& plain_;
    DeviceKey key_;
    // The stored text last warned about per key: a tampered value is logged once, not
    // on every read.
    mutable std::unordered_map<std::string, std::string> warned_;
};

}
