/*
 * Folds a series of changes into one with the same result, by keeping the last outcome per key and
 * a flag for a wipe that goes before them all.
 */
#include "engine/prefs/PendingChanges.h"

namespace engine::prefs {

void PendingChanges::Add(const PrefBatch& batch) {
    // Whatever was gathered before a wipe no longer matters.
    if (batch.wipe) {
        changes_.clear();
        wipe_ = true;
    }
    // Removals go in before values, so a key in both ends up set, as when the batch is applied.
    for (const auto& key : batch.remove) changes_.insert_or_assign(key, std::nullopt);
    for (const auto& [key, value] : batch.set) changes_.insert_or_assign(key, value);
}

void PendingChanges::Add(std::string_view key, const PrefValue& value) {
    const auto it = changes_.find(key);
    if (it != changes_.end())
        it->second = value;
    else
        changes_.emplace(std::string(key), value);
}

PrefBatch PendingChanges::AsBatch() const {
    PrefBatch batch;
    batch.wipe = wipe_;
    for (const auto& [key, value] : changes_) {
        if (value)
            batch.set.emplace_back(key, *value);
        else
            batch.remove.push_back(key);
    }
    return batch;
}

void PendingChanges::Clear() {
    changes_.clear();
    wipe_ = false;
}

}
