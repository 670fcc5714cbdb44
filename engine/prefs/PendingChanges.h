#pragma once

#include "engine/prefs/PrefsBackend.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::prefs {

// Changes not written yet, to be written as one: the latest value or removal per key, after
// a wipe of every key when one is among them. The plain store gathers a group's changes in
// one; the durable backend keeps in one what the disk did not take (full, or read-only).
class PendingChanges {
public:
    bool Empty() const { return !wipe_ && changes_.empty(); }
    void Add(const PrefBatch& batch);
    void Add(std::string_view key, const PrefValue& value);
    // Everything kept, as one change.
    PrefBatch AsBatch() const;
    // The values whose latest change is kept here, the wipe counting as one.
    int Count() const { return static_cast<int>(changes_.size()) + (wipe_ ? 1 : 0); }
    void Clear();

private:
    // A key with no value was removed.
    std::map<std::string, std::optional<PrefValue>, std::less<>> changes_;
    bool wipe_ = false;
};

}
