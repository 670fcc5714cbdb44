#pragma once

#include "engine/prefs/PrefsBackend.h"

namespace engine::prefs {

// Keeps nothing beyond the store's own map: for tests, and for a run whose database
// could not be opened.
class MemoryBackend final : public PrefsBackend {
public:
    void Put(std::string_view, const PrefValue&) override {}
    void Write(const PrefBatch&) override {}
    void EraseAll() override {}
    void Save() override {}
    std::string Where() const override { return "memory"; }
    bool Durable() const override { return false; }
};

}
