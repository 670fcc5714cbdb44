/*
 * Keeps typed values in the plain store as text, each with a keyed code over its key, type and
 * value, and gives the default for one that does not match. A record with its own code lists the
 * names held, which shows values added or deleted by other means. Check decides on opening which
 * names count as verified; after that Write and DeleteKey keep values and record in step. Reads go
 * through Inspect, which weighs list, value and code. listed_ and record_ mirror the stored
 * record: Sync refreshes them when the plain store's revision has moved, and Synced marks the
 * present revision as seen.
 */
#include "engine/prefs/ProtectedStore.h"

#include "engine/prefs/FloatText.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace engine::prefs {

namespace {

// Stored as "<type>:<code>:<value>": a type letter, 64 hex digits of code, then the
// value's text as it is (a string may hold any byte).
constexpr char IntType = 'i';
constexpr char FloatType = 'f';
constexpr char BoolType = 'b';
constexpr char StringType = 's';
constexpr std::size_t CodeLength = 64;
// 67: the type and a colon at 0 and 1, the digits at 2 to 65, a colon at 66, then the value.
constexpr std::size_t ValueStart = 2 + CodeLength + 1;
// What a code covers starts with the key's length (4 bytes, big-endian); these leads are
// lengths no key has, so codes of the three kinds can never stand in for one another. A
// value written before the record existed has no lead.
constexpr std::string_view ValueLead = "\xff\xff\xff\xfe";
constexpr std::string_view RecordLead = "\xff\xff\xff\xff";
// The record is its code, then per key in order: '+' (verified) or '?' (held when the
// record could not be trusted), the name's length in decimal, ':' and the name.
constexpr char VerifiedMark = '+';
constexpr char UnverifiedMark = '?';

// Turns the type letter of a stored value into the word a listing shows.
const char* KindName(char type) {
    switch (type) {
    case IntType: return "int";
    case FloatType: return "float";
    case BoolType: return "bool";
    case StringType: return "string";
    }
    return "?";
}

std::string Prefixed(std::string_view key) {
    std::string plainKey(ProtectedStore::KeyPrefix);
    plainKey += key;
    return plainKey;
}

std::string Values(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " protected value" : " protected values");
}

}

ProtectedStore::ProtectedStore(PlainStore& plain, DeviceKey key)
    : plain_(plain), key_(std::move(key)), hash_(key_) {
    Check();
}

// Sorts the opening into cases. A stored key with a matching record takes over the record's list;
// another kind of key, or a record that does not match, lists what is held as unverified. With no
// record, a value in the present form means the record was deleted, and otherwise the values are
// adopted.
void ProtectedStore::Check() {
    // A copy, not a pointer: Sync later compares it with what the plain store holds then.
    record_ = plain_.Find(RecordKey);
    Synced();
    // The usual case, and the only one that needs no list of the values held.
    if (key_.Source() == KeySource::Stored && record_) {
        if (std::optional<Listing> listing = ParseRecord(*record_)) {
            listed_ = std::move(*listing);
            return;
        }
    }
    const std::vector<std::string> held = HeldNames();
    const std::string where = " in " + plain_.Where();
    const std::string defaults = " read as their defaults until the game writes them again";

    if (key_.Source() != KeySource::Stored) {
        // Nothing held and no record is a first run: nothing is reported or written, and the first
        // Write makes the record.
        if (held.empty() && !record_) return;
        if (!held.empty()) {
            switch (key_.Source()) {
            case KeySource::MadeForMissingFile:
                resetOnOpen_ = Reset::DeviceKeyLost;
                SayOnOpen("prefs: the device key " + key_.File().string() + " is missing, so the " +
                          Values(held.size()) + where + " cannot be verified and" + defaults +
                          (key_.Kept() ? "; made a new key" : ""));
                break;
            case KeySource::Unreadable:
                resetOnOpen_ = Reset::DeviceKeyUnreadable;
                SayOnOpen("prefs: the device key " + key_.File().string() + " cannot be read, so the " +
                          Values(held.size()) + where +
                          " cannot be verified and read as their defaults in this run, which writes nothing");
                break;
            case KeySource::MadeForUnusableFile: resetOnOpen_ = Reset::DeviceKeyDamaged; break;
            case KeySource::Stored:
            case KeySource::Random: resetOnOpen_ = Reset::DeviceKeyLost; break;
            }
        }
        // Opening must not sign the record with a key that is not kept: a later run that
        // reads the real key again would find the record broken and trust nothing.
        ListAllUnverified(held, key_.Kept());
        return;
    }
    if (record_) {
        // With no values there is nothing to report, but the record is still replaced by an empty
        // one that matches the present key.
        if (!held.empty()) {
            resetOnOpen_ = Reset::RecordUntrusted;
            SayOnOpen("prefs: the record of protected keys" + where +
                      " does not match its code (edited outside the game, or written with another device key), "
                      "so no protected value can be trusted: the " +
                      Values(held.size()) + defaults);
        }
        ListAllUnverified(held, true);
        return;
    }
    if (held.empty()) return;
    // Values coded for a store that keeps a record, and no record: it was deleted, and
    // with it whatever it would show deleted or added.
    for (const auto& name : held) {
        // A match in the present form is proof enough, since such values are written together with
        // a record. Only whether it decoded is used: Find returns a temporary, and the decoded
        // text points into it.
        if (!Decode(name, *plain_.Find(Prefixed(name)), false)) continue;
        resetOnOpen_ = Reset::RecordUntrusted;
        SayOnOpen("prefs: the record of protected keys" + where +
                  " is missing (deleted outside the game), so no protected value can be trusted: the " +
                  Values(held.size()) + defaults);
        ListAllUnverified(held, true);
        return;
    }
    Adopt(held);
}

// Gives values from before the record their present code and writes them with the new record as
// one batch. Recoded values on disk without the record would look on the next opening as if the
// record had been deleted.
void ProtectedStore::Adopt(const std::vector<std::string>& names) {
    PrefBatch batch;
    for (const auto& name : names) {
        const std::string plainKey = Prefixed(name);
        // The decoded text points into the plain store, so Encode copies it before the batch is
        // written.
        if (const std::optional<Decoded> old = Decode(name, *plain_.Lookup(plainKey), true))
            batch.set.emplace_back(plainKey, PrefValue{Encode(name, old->type, old->value)});
        // A value that did not match before still does not, and reads as edited.
        listed_.insert_or_assign(name, true);
    }
    PrefValue record{RecordText()};
    batch.set.emplace_back(std::string(RecordKey), record);
    plain_.Write(std::move(batch));
    record_ = std::move(record);
    Synced();
}

// Replaces the list with these names, none verified, so that they read as defaults until Write
// gives each a new code.
void ProtectedStore::ListAllUnverified(const std::vector<std::string>& names, bool persist) {
    listed_.clear();
    for (const auto& name : names) listed_.emplace(name, false);
    // The list then lives in memory only. record_ still equals the stored record, so Sync leaves
    // the list alone until that record changes.
    if (!persist) return;
    PrefValue record{RecordText()};
    plain_.SetString(RecordKey, std::get<std::string>(record.data));
    record_ = std::move(record);
    Synced();
}

void ProtectedStore::SayOnOpen(std::string text) {
    Log::Warning(text);
    openMessages_.push_back({LogLevel::Warning, std::move(text)});
}

// Builds the bytes a code covers in the shared buffer message_; the view returned lasts until the
// next call.
std::string_view ProtectedStore::Message(std::string_view key, char type, std::string_view value, bool legacy) const {
    // The key's length comes first so that no two (key, value) pairs give the same input.
    message_.clear();
    if (!legacy) message_ += ValueLead;
    // A key of four letters such as "gold" gives the bytes 0, 0, 0, 4. Without the length, key "a"
    // with type 'i' and key "ai" could run into the same bytes.
    const auto length = static_cast<std::uint32_t>(key.size());
    for (int shift = 24; shift >= 0; shift -= 8) message_.push_back(static_cast<char>((length >> shift) & 0xff));
    message_ += key;
    message_.push_back(type);
    message_ += value;
    return message_;
}

std::string ProtectedStore::Code(std::string_view key, char type, std::string_view value, bool legacy) const {
    return hash_.Hex(Message(key, type, value, legacy));
}

// Reuses one buffer so that reads need not build a string each time. The view lasts until the next
// call; Prefixed makes a string that can be kept.
std::string_view ProtectedStore::PlainKey(std::string_view key) const {
    plainKey_ = KeyPrefix;
    plainKey_ += key;
    return plainKey_;
}

// The int 5 becomes "i:", 64 digits and ":5", 68 characters in all.
std::string ProtectedStore::Encode(std::string_view key, char type, std::string_view value) const {
    std::string stored;
    stored.reserve(ValueStart + value.size());
    stored.push_back(type);
    stored.push_back(':');
    stored += Code(key, type, value, false);
    stored.push_back(':');
    stored += value;
    return stored;
}

void ProtectedStore::Write(std::string_view key, char type, std::string_view value) {
    // Comes first because a new record is made from listed_: a stale list would be signed as if it
    // were the current one.
    Sync();
    std::string stored = Encode(key, type, value);
    const auto listed = listed_.find(key);
    // The record lists names and not values, so a name already verified needs only its value
    // written.
    if (listed != listed_.end() && listed->second) {
        plain_.SetString(Prefixed(key), stored);
        Synced();
        return;
    }
    // A new key, or one that could not be trusted: the record changes with the value.
    listed_.insert_or_assign(std::string(key), true);
    PrefValue record{RecordText()};
    // One batch, because a value stored without its record entry would read as added, and an entry
    // without its value as deleted.
    plain_.Write({{}, {{Prefixed(key), PrefValue{std::move(stored)}}, {std::string(RecordKey), record}}});
    record_ = std::move(record);
    Synced();
}

std::optional<ProtectedStore::Decoded> ProtectedStore::Decode(std::string_view key, const PrefValue& stored,
                                                              bool legacy) const {
    const std::string* text = std::get_if<std::string>(&stored.data);
    // The size is checked first, so the fixed positions exist. Exactly 67 characters is an empty
    // value and passes.
    if (!text || text->size() < ValueStart || (*text)[1] != ':' || (*text)[ValueStart - 1] != ':') return std::nullopt;
    const char type = (*text)[0];
    // Cut by position, not by searching for a colon, so the value may hold colons itself.
    const std::string_view value = std::string_view(*text).substr(ValueStart);
    const KeyedHash::Digits expected = hash_.HexDigits(Message(key, type, value, legacy));
    // Compares in a time that does not depend on where the digits differ.
    if (CRYPTO_memcmp(expected.data(), text->data() + 2, CodeLength) != 0) return std::nullopt;
    // The value is a view into `stored`, which has to outlive the result.
    return Decoded{type, value};
}

// With "gold" verified and "lives" not, the body is made of "+4:gold" and "?5:lives", after the 64
// digits of its code.
std::string ProtectedStore::RecordText() const {
    std::string body;
    for (const auto& [name, verified] : listed_) {
        body.push_back(verified ? VerifiedMark : UnverifiedMark);
        body += std::to_string(name.size());
        body.push_back(':');
        body += name;
    }
    std::string message(RecordLead);
    message += body;
    return hash_.Hex(message) + body;
}

std::optional<ProtectedStore::Listing> ProtectedStore::ParseRecord(const KeyedHash& hash, const PrefValue& stored) {
    const std::string* text = std::get_if<std::string>(&stored.data);
    if (!text || text->size() < CodeLength) return std::nullopt;
    const std::string_view body = std::string_view(*text).substr(CodeLength);
    std::string message(RecordLead);
    message += body;
    // The code is checked before the body is parsed, so a list is taken only from a record that
    // matches the key.
    if (CRYPTO_memcmp(hash.Hex(message).data(), text->data(), CodeLength) != 0) return std::nullopt;
    Listing listing;
    std::size_t at = 0;
    // An empty body gives an empty list, which is a valid record and not the same as no result.
    while (at < body.size()) {
        const char mark = body[at++];
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(body.data() + at, body.data() + body.size(), length);
        at = static_cast<std::size_t>(end - body.data());
        // For "+4:gold" the colon is at 2 and 7 - 2 - 1 = 4 characters remain, just enough. The
        // length is compared with what remains, not added to the position, so a huge number cannot
        // overflow.
        if ((mark != VerifiedMark && mark != UnverifiedMark) || error != std::errc() || at >= body.size() ||
            body[at] != ':' || body.size() - at - 1 < length)
            return std::nullopt;
        listing.emplace(std::string(body.substr(at + 1, length)), mark == VerifiedMark);
        at += 1 + length;
    }
    return listing;
}

void ProtectedStore::Sync() const {
    // The usual way out: reads call this each time, and an unchanged revision costs one
    // comparison.
    if (plain_.Revision() == seenRevision_) return;
    seenRevision_ = plain_.Revision();
    const PrefValue* record = plain_.Lookup(RecordKey);
    // Other keys changed but the record did not (the same text, or still none), so the list
    // stands, with its unverified marks.
    if (record ? record_ && *record == *record_ : !record_) return;
    // Changed without this store: a wipe leaves no record and no values; a record that
    // does not match lists nothing, so every value held reads as added.
    record_ = record ? std::optional<PrefValue>(*record) : std::nullopt;
    std::optional<Listing> listing = record_ ? ParseRecord(*record_) : std::nullopt;
    listed_ = listing ? std::move(*listing) : Listing{};
}

// Called once listed_ and record_ fit what the plain store holds. Marking a revision seen before
// that would hide a change from Sync.
void ProtectedStore::Synced() const { seenRevision_ = plain_.Revision(); }

std::vector<std::string> ProtectedStore::HeldNames() const {
    std::vector<std::string> names = plain_.KeysStartingWith(KeyPrefix);
    for (auto& name : names) name.erase(0, KeyPrefix.size());
    return names;
}

ProtectedStore::Inspection ProtectedStore::Inspect(std::string_view key) const {
    Sync();
    Inspection found;
    const auto listed = listed_.find(key);
    const PrefValue* stored = plain_.Lookup(PlainKey(key));
    if (!stored) {
        // Listed but not held. A key that is neither has no problem and no decoded value, so it
        // reads as its default without a warning.
        if (listed != listed_.end()) found.problem = Problem::Deleted;
        return found;
    }
    // The list is asked before the code: a value put back after DeleteKey still has a matching
    // code, yet counts as added because its name is no longer listed.
    if (listed == listed_.end())
        found.problem = Problem::Added;
    else if (!listed->second)
        found.problem = Problem::Unverified;
    else if (!(found.decoded = Decode(key, *stored, false)))
        found.problem = Problem::Edited;
    if (found.problem != Problem::None) found.storedText = stored->Text();
    return found;
}

std::optional<std::string_view> ProtectedStore::Read(std::string_view key, char type) const {
    Inspection found = Inspect(key);
    if (found.problem != Problem::None) {
        const std::string name(key);
        // A value that could not be verified was said once, for all of them, on opening.
        if (found.problem != Problem::Unverified) {
            // The problem's number followed by the stored text. The same state is logged once per
            // key, and a further change to the value is logged again.
            std::string mark(1, static_cast<char>('0' + static_cast<int>(found.problem)));
            mark += found.storedText;
            // try_emplace copies the mark here, so it can still be compared and moved below.
            auto [it, fresh] = warned_.try_emplace(name, mark);
            if (fresh || it->second != mark) {
                it->second = std::move(mark);
                std::string what = found.problem == Problem::Edited
                                       ? "does not match its code (edited, or copied from another key)"
                                   : found.problem == Problem::Deleted ? "was deleted outside the game"
                                                                       : "was added outside the game";
                Log::Warning("prefs: the protected value of \"" + name + "\" " + what + "; reading the default");
            }
        }
        // Raised at each such read, also when the log stays quiet and for unverified values.
        Tampered.Raise(name);
        return std::nullopt;
    }
    // A key that does not exist, or holds another type, gives the default and is not treated as
    // tampering.
    if (!found.decoded || found.decoded->type != type) return std::nullopt;
    // Points into the plain store, so callers parse or copy it before anything changes there.
    return found.decoded->value;
}

int ProtectedStore::GetInt(std::string_view key, int defaultValue) const {
    const auto text = Read(key, IntType);
    // Text that does not parse as an int gives the default too.
    const auto value = text ? ParseInt(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

void ProtectedStore::SetInt(std::string_view key, int value) { Write(key, IntType, std::to_string(value)); }

float ProtectedStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto text = Read(key, FloatType);
    const auto value = text ? ParseFloat(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

void ProtectedStore::SetFloat(std::string_view key, float value) { Write(key, FloatType, FloatText(value)); }

bool ProtectedStore::GetBool(std::string_view key, bool defaultValue) const {
    const auto text = Read(key, BoolType);
    // Only the two texts SetBool writes are accepted.
    if (!text || (*text != "0" && *text != "1")) return defaultValue;
    return *text == "1";
}

void ProtectedStore::SetBool(std::string_view key, bool value) { Write(key, BoolType, value ? "1" : "0"); }

std::string ProtectedStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto text = Read(key, StringType);
    return std::string(text ? *text : defaultValue);
}

void ProtectedStore::SetString(std::string_view key, std::string_view value) { Write(key, StringType, value); }

bool ProtectedStore::HasKey(std::string_view key) const {
    Sync();
    // A listed key whose value was deleted outside still counts, and so does a value that is not
    // listed, though both read as the default.
    return listed_.find(key) != listed_.end() || plain_.HasKey(PlainKey(key));
}

void ProtectedStore::DeleteKey(std::string_view key) {
    Sync();
    const auto listed = listed_.find(key);
    if (listed == listed_.end()) {
        // A value added outside may be held without being listed. The record does not name it and
        // stays as it is.
        plain_.DeleteKey(Prefixed(key));
        Synced();
        return;
    }
    listed_.erase(listed);
    PrefValue record{RecordText()};
    // Value and record entry go together; the value gone alone would read as deleted outside the
    // game.
    plain_.Write({{Prefixed(key)}, {{std::string(RecordKey), record}}});
    record_ = std::move(record);
    Synced();
}

void ProtectedStore::DeleteAll() {
    std::vector<std::string> own = plain_.KeysStartingWith(KeyPrefix);
    // The record goes in the same change: left behind, it would show each value as deleted, and
    // gone first, it would leave the values without a record.
    own.emplace_back(RecordKey);
    plain_.DeleteKeys(own);
    listed_.clear();
    record_.reset();
    Synced();
    // Forgotten so that a later problem with the same key is logged again.
    warned_.clear();
}

void ProtectedStore::Save() { plain_.Save(); }

std::vector<std::string> ProtectedStore::Keys() const {
    Sync();
    std::vector<std::string> keys = HeldNames();
    // Held and listed names mostly overlap, but one deleted outside is only listed and one added
    // outside only held. Sorting brings doubles together, as std::unique drops only neighbours.
    for (const auto& entry : listed_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<PrefEntry> ProtectedStore::List() const {
    std::vector<PrefEntry> entries;
    for (const auto& key : Keys()) {
        // Inspect and not Read, so that listing the store neither logs a warning nor raises
        // Tampered.
        const Inspection found = Inspect(key);
        if (found.problem == Problem::None && found.decoded)
            entries.push_back({"protected", key, KindName(found.decoded->type), std::string(found.decoded->value)});
        else
            entries.push_back({"protected", key, "?", "", true});
    }
    return entries;
}

}
