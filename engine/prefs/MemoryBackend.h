#pragma once

#include "engine/prefs/PendingChanges.h"
#include "engine/prefs/PrefsBackend.h"

namespace engine::prefs {

// Keeps nothing beyond the store's own map: for tests (no trouble), and for a run whose
// database could not be opened, which counts the values it cannot keep.
class MemoryBackend final : public PrefsBackend {
public:
    explicit MemoryBackend(WriteTrouble trouble = WriteTrouble::None) : trouble_(trouble) {}

    void Put(std::string_view key, const PrefValue& value) override {
        if (trouble_ != WriteTrouble::None) lost_.Add(key, value);
    }
    void Write(const PrefBatch& batch) override {
        if (trouble_ != WriteTrouble::None) lost_.Add(batch);
    }
    void Save() override {}
    std::string Where() const override { return "memory"; }
    bool Durable() const override { return false; }
    WriteTrouble Trouble() const override { return trouble_; }
    int UnsavedChanges() const override { return lost_.Count(); }

private:
    WriteTrouble trouble_;
    PendingChanges lost_;
};

}
