#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/prefs/DeviceKey.h"
#include "engine/prefs/KeyedHash.h"
#include "engine/prefs/PlainStore.h"

#include <cstdint>
#include <functional>
#include <map>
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
//
// The store also keeps a record of its keys under a code of its own, so that a value
// deleted or added outside the game is caught the same way: a deleted key still counts as
// held (HasKey) and reads as its default, so that no first-run value replaces it. When the
// record itself cannot be trusted (deleted, edited, or the device key is not the one it was
// written with), no key can be told sound: every value held reads as its default until the
// game writes it again. That is said once when the store opens, never once per value.
class ProtectedStore {
public:
    // Why every protected value held was reset when the store opened (each reads as its
    // default until the game writes it again): the device key was missing, or held no key,
    // or could not be read (then only for this run, which writes nothing), or the record of
    // keys cannot be trusted.
    enum class Reset { None = 0, DeviceKeyLost = 1, RecordUntrusted = 2, DeviceKeyDamaged = 3, DeviceKeyUnreadable = 4 };

    static constexpr std::string_view KeyPrefix = "protected:";
    // The plain key of the record of keys.
    static constexpr std::string_view RecordKey = "protected-keys";

    // Checks the record against the values held. A store written before the record
    // existed is adopted: its sound values are coded afresh and recorded, with no report.
    ProtectedStore(PlainStore& plain, DeviceKey key);
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    // True for a value held, and for one the record holds that was deleted outside the game.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Deletes this store's keys and its record only, as one change.
    void DeleteAll();
    void Save();

    // This store's keys (without the prefix), sorted, and their decoded values for
    // listings. A listing marks a tampered value and raises nothing.
    std::vector<std::string> Keys() const;
    std::vector<PrefEntry> List() const;

    // Whether a plain store key belongs to a protected store: a value or the record.
    static bool IsProtectedKey(std::string_view plainKey) {
        return plainKey.starts_with(KeyPrefix) || plainKey == RecordKey;
    }

    // What checking the record found when the store was made (also logged), oldest first.
    const std::vector<LogLine>& OpenMessages() const { return openMessages_; }
    // Whether that check reset the values held, and why.
    Reset ResetOnOpen() const { return resetOnOpen_; }

    // Raised with the key on every read of a value that cannot be trusted: its code does
    // not match, it was deleted or added outside the game, or it could not be verified
    // when the store opened. Reads are const, so the event is too.
    mutable Event<const std::string&> Tampered;

private:
    enum class Problem { None = 0, Edited = 1, Deleted = 2, Added = 3, Unverified = 4 };
    struct Decoded {
        char type;
        std::string_view value;  // in the plain store's text
    };
    struct Inspection {
        Problem problem = Problem::None;
        std::optional<Decoded> decoded;
        std::string storedText;
    };
    // Listed keys: true for a key whose value is verified by its code, false for one held
    // when the record could not be trusted.
    using Listing = std::map<std::string, bool, std::less<>>;

    void Check();
    void Adopt(const std::vector<std::string>& names);
    void ListAllUnverified(const std::vector<std::string>& names, bool persist);
    void SayOnOpen(std::string text);

    void Write(std::string_view key, char type, std::string_view value);
    // The value text when the key holds a sound value of that type, as the plain store
    // keeps it (until it next changes); raises Tampered for one that cannot be trusted.
    std::optional<std::string_view> Read(std::string_view key, char type) const;
    Inspection Inspect(std::string_view key) const;
    // A key's plain store key, and what a value's code covers, built in buffers kept for
    // them: reads run every frame and allocate nothing once the buffers have grown.
    std::string_view PlainKey(std::string_view key) const;
    std::string_view Message(std::string_view key, char type, std::string_view value, bool legacy) const;
    std::optional<Decoded> Decode(std::string_view key, const PrefValue& stored, bool legacy) const;
    std::string Encode(std::string_view key, char type, std::string_view value) const;
    std::string Code(std::string_view key, char type, std::string_view value, bool legacy) const;

    std::string RecordText() const;
    std::optional<Listing> ParseRecord(const PrefValue& stored) const { return ParseRecord(hash_, stored); }
    static std::optional<Listing> ParseRecord(const KeyedHash& hash, const PrefValue& stored);
    // Follows changes that reached the plain store without this store (a wipe of the plain
    // store, an edit in a test).
    void Sync() const;
    // Marks the plain store's changes so far as this store's own.
    void Synced() const;
    std::vector<std::string> HeldNames() const;

    PlainStore& plain_;
    DeviceKey key_;
    KeyedHash hash_;
    mutable Listing listed_;
    // The record as this store last read or wrote it.
    mutable std::optional<PrefValue> record_;
    mutable std::uint64_t seenRevision_ = 0;
    std::vector<LogLine> openMessages_;
    Reset resetOnOpen_ = Reset::None;
    // What was last warned about per key: a tampered value is logged once, not on
    // every read.
    mutable std::unordered_map<std::string, std::string> warned_;
    mutable std::string plainKey_;
    mutable std::string message_;
};

}
