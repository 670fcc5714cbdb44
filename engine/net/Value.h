#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::net {

// One argument of a remote call, one streamed value or one custom property: the
// kinds that cross the wire. The order of the alternatives is the wire's type tag.
using Value = std::variant<std::int32_t, bool, float, double, std::string, std::vector<std::int32_t>, Vector3,
                           Quaternion>;

// Custom properties of a player, by key.
using Properties = std::map<std::string, Value>;

// The value under key when it holds a T; a missing key or another kind reads as absent,
// so that a peer that sends the wrong kind cannot break the reader.
template <class T>
std::optional<T> Get(const Properties& properties, const std::string& key) {
    auto it = properties.find(key);
    if (it == properties.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

template <class T>
T GetOr(const Properties& properties, const std::string& key, T fallback) {
    return Get<T>(properties, key).value_or(std::move(fallback));
}

}
