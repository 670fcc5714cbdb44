#pragma once

#include "engine/prefs/PrefsBackend.h"

namespace engine::prefs {

// Keeps nothing beyond the store's own map: for tests (no trouble), and for a run whose
// database could not be opened, which counts the changes it cannot keep.
class MemoryBackend final : public PrefsBackend {
public:
    explicit MemoryBackend(WriteTrouble trouble = WriteTrouble::None) : trouble_(trouble) {}

    void Put(std::string_view, const PrefValue&) override { Count(); }
    void Write(const PrefBatch& batch) override {
        if (!batch.remove.empty() || !batch.set.empty()) Count();
    }
    void EraseAll() override { Count(); }
    void Save() override {}
    std::string Where() const override { return "memory"; }
    bool Durable() const override { return false; }
    WriteTrouble Trouble() const override { return trouble_; }
    int UnsavedChanges() const override { return unsaved_; }

private:
    void Count() {
        if (trouble_ != WriteTrouble::None) ++unsaved_;
    }

    WriteTrouble trouble_;
    int unsaved_ = 0;
};

}
