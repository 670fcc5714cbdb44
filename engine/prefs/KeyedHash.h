#pragma once

#include <array>
#include <string>
#include <string_view>

struct evp_mac_ctx_st;

namespace engine::prefs {

class DeviceKey;

// HMAC-SHA-256 under one key, set up once: the protected store codes every change, and
// setting up the digest and the key again for each one cost more than the hashing.
class KeyedHash {
public:
    explicit KeyedHash(const DeviceKey& key);
    ~KeyedHash();
    KeyedHash(const KeyedHash&) = delete;
    KeyedHash& operator=(const KeyedHash&) = delete;

    using Digits = std::array<char, 64>;

    // The code of `message` as 64 lower-case hex digits.
    std::string Hex(std::string_view message) const;
    // The same without a string, for checking a code on a read.
    Digits HexDigits(std::string_view message) const;

private:
    evp_mac_ctx_st* context_;
};

}
