#pragma once

#include "engine/prefs/PrefsBackend.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

// Changes the disk did not take yet (full, or read-only), kept to be written together
// with the next change that can be: the latest value or removal per key, after a wipe
// of every key when one is among them.
class PendingChanges {
public:
    bool Empty() const { return !wipe_ && changes_.empty(); }
    bool Wipe() const { return wipe_; }
    void Add(const PrefBatch& batch);
    void Add(std::string_view key, const PrefValue& value);
    void AddWipe();
    // Everything kept, as one change after the wipe (when Wipe()).
    PrefBatch AsBatch() const;
    void Clear();

private:
    // A key with no value was removed.
    std::map<std::string, std::optional<PrefValue>, std::less<>> changes_;
    bool wipe_ = false;
};

}
