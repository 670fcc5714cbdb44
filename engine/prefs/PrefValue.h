#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine::prefs {

enum class PrefType { Int = 0, Float = 1, String = 2 };

const char* TypeName(PrefType type);

// One value of the plain store: a key holds exactly one of these.
struct PrefValue {
    std::variant<int, float, std::string> data;

    PrefType Type() const { return static_cast<PrefType>(data.index()); }
    // The value as the developer listing shows it: ints in decimal, floats in their
    // shortest round-trip form, strings as stored.
    std::string Text() const;
    bool operator==(const PrefValue& other) const = default;
};

// One line of a store listing (the front end's `prefs` command).
struct PrefEntry {
    std::string store; // "plain", "array" or "protected"
    std::string key;
    std::string type;
    std::string value;
    bool tampered = false; // a protected value whose code does not match; value is then empty
    bool operator==(const PrefEntry& other) const = default;
};

// Lets the maps be searched by string_view without building a std::string per read.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

}
