#include "engine/prefs/ProtectedStore.h"

#include "engine/prefs/FloatText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace engine::prefs {

namespace {

// Stored as "<type>:<code>:<value>": a type letter, 64 hex digits of code, then the
// value's text as it is (a string may hold any byte).
constexpr char IntType = 'i';
constexpr char FloatType = 'f';
constexpr char BoolType = 'b';
constexpr char StringType = 's';
constexpr std::size_t CodeLength = 64;
constexpr std::size_t ValueStart = 2 + CodeLength + 1;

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

}

std::string ProtectedStore::Code(std::string_view key, char type, std::string_view value) const {
    // The key's length comes first so that no two (key, value) pairs give the same input.
    std::string message;
    message.reserve(4 + key.size() + 1 + value.size());
    const auto length = static_cast<std::uint32_t>(key.size());
    for (int shift = 24; shift >= 0; shift -= 8) message.push_back(static_cast<char>((length >> shift) & 0xff));
    message += key;
    message.push_back(type);
    message += value;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    HMAC(EVP_sha256(), key_.Bytes().data(), static_cast<int>(key_.Bytes().size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &digestLength);
    static constexpr char hex[] = "0123456789abcdef";
    std::string code;
    code.reserve(2 * digestLength);
    for (unsigned int i = 0; i < digestLength; ++i) {
        code.push_back(hex[digest[i] >> 4]);
        code.push_back(hex[digest[i] & 0xf]);
    }
    return code;
}

void ProtectedStore::Write(std::string_view key, char type, std::string_view value) {
    std::string stored;
    stored.reserve(ValueStart + value.size());
    stored.push_back(type);
    stored.push_back(':');
    stored += Code(key, type, value);
    stored.push_back(':');
    stored += value;
    plain_.SetString(Prefixed(key), stored);
}

std::optional<ProtectedStore::Decoded> ProtectedStore::Decode(std::string_view key, const PrefValue& stored) const {
    const std::string* text = std::get_if<std::string>(&stored.data);
    if (!text || text->size() < ValueStart || (*text)[1] != ':' || (*text)[ValueStart - 1] != ':') return std::nullopt;
    const char type = (*text)[0];
    const std::string_view value = std::string_view(*text).substr(ValueStart);
    const std::string expected = Code(key, type, value);
    if (CRYPTO_memcmp(expected.data(), text->data() + 2, CodeLength) != 0) return std::nullopt;
    return Decoded{type, std::string(value)};
}

std::optional<std::string> ProtectedStore::Read(std::string_view key, char type) const {
    const std::string plainKey = Prefixed(key);
    const std::optional<PrefValue> stored = plain_.Find(plainKey);
    if (!stored) return std::nullopt;
    std::optional<Decoded> decoded = Decode(key, *stored);
    if (!decoded) {
        const std::string name(key);
        const std::string text = stored->Text();
        auto [it, fresh] = warned_.try_emplace(name, text);
        if (fresh || it->second != text) {
            it->second = text;
            Log::Warning("prefs: the protected value of \"" + name +
                         "\" does not match its code (edited, or copied from another key); reading the default");
        }
        Tampered.Raise(name);
        return std::nullopt;
    }
    if (decoded->type != type) return std::nullopt;
    return std::move(decoded->value);
}

int ProtectedStore::GetInt(std::string_view key, int defaultValue) const {
    const auto text = Read(key, IntType);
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
    if (!text || (*text != "0" && *text != "1")) return defaultValue;
    return *text == "1";
}

void ProtectedStore::SetBool(std::string_view key, bool value) { Write(key, BoolType, value ? "1" : "0"); }

std::string ProtectedStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto text = Read(key, StringType);
    return text ? std::move(*text) : std::string(defaultValue);
}

void ProtectedStore::SetString(std::string_view key, std::string_view value) { Write(key, StringType, value); }

bool ProtectedStore::HasKey(std::string_view key) const { return plain_.HasKey(Prefixed(key)); }

void ProtectedStore::DeleteKey(std::string_view key) { plain_.DeleteKey(Prefixed(key)); }

void ProtectedStore::DeleteAll() {
    std::vector<std::string> own;
    for (const auto& key : plain_.Keys())
        if (IsProtectedKey(key)) own.push_back(key);
    plain_.DeleteKeys(own);
    warned_.clear();
}

void ProtectedStore::Save() { plain_.Save(); }

std::vector<std::string> ProtectedStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& key : plain_.Keys())
        if (IsProtectedKey(key)) keys.push_back(key.substr(KeyPrefix.size()));
    return keys;
}

std::vector<PrefEntry> ProtectedStore::List() const {
    std::vector<PrefEntry> entries;
    for (const auto& key : Keys()) {
        const std::optional<Decoded> decoded = Decode(key, *plain_.Find(Prefixed(key)));
        if (decoded)
            entries.push_back({"protected", key, KindName(decoded->type), decoded->value});
        else
            entries.push_back({"protected", key, "?", "", true});
    }
    return entries;
}

}
