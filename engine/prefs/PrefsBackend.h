#pragma once

#include "engine/prefs/PrefValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

// Where the plain store keeps its values. The store reads from its own map; a backend
// only receives the changes, each one complete when the call returns.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    virtual void Put(std::string_view key, const PrefValue& value) = 0;
    // Removes all the keys as one change: a kill leaves either all or none of them.
    virtual void Erase(const std::vector<std::string>& keys) = 0;
    virtual void EraseAll() = 0;
    virtual void Save() = 0;
    // For messages: the file the values live in, or "memory".
    virtual std::string Where() const = 0;
    // Whether the values outlive the process.
    virtual bool Durable() const = 0;
};

}
