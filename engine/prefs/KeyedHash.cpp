/*
 * Computes HMAC-SHA-256 codes as hex text from one OpenSSL context that the constructor keys. Hex
 * and HexDigits are const but both restart that shared context, so calls on one object must not
 * overlap.
 */
#include "engine/prefs/KeyedHash.h"

#include "engine/prefs/DeviceKey.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <stdexcept>

namespace engine::prefs {

KeyedHash::KeyedHash(const DeviceKey& key) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    context_ = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    // The context holds its own reference to the algorithm, so this one can go at once.
    EVP_MAC_free(mac);
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (!context_ || EVP_MAC_init(context_, key.Bytes().data(), key.Bytes().size(), params) != 1) {
        // A constructor that throws never gets its destructor run, so the context is freed here;
        // freeing null does nothing.
        EVP_MAC_CTX_free(context_);
        throw std::runtime_error("prefs: OpenSSL gave no HMAC-SHA-256 for the protected store");
    }
}

KeyedHash::~KeyedHash() { EVP_MAC_CTX_free(context_); }

std::string KeyedHash::Hex(std::string_view message) const {
    const Digits digits = HexDigits(message);
    return std::string(digits.begin(), digits.end());
}

KeyedHash::Digits KeyedHash::HexDigits(std::string_view message) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    // A key of null starts the next code under the key already set.
    if (EVP_MAC_init(context_, nullptr, 0, nullptr) != 1 ||
        EVP_MAC_update(context_, reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        EVP_MAC_final(context_, digest, &length, sizeof digest) != 1 || 2 * length != Digits().size())
        throw std::runtime_error("prefs: OpenSSL failed to compute an HMAC-SHA-256");
    static constexpr char hex[] = "0123456789abcdef";
    Digits digits;
    for (std::size_t i = 0; i < length; ++i) {
        // The high four bits come first: byte 0xa7 gives 'a', then '7'. The length check above
        // ensures that 32 bytes fill all 64 places.
        digits[2 * i] = hex[digest[i] >> 4];
        digits[2 * i + 1] = hex[digest[i] & 0xf];
    }
    return digits;
}

}
