#include "engine/prefs/Stores.h"

#include <algorithm>

namespace engine::prefs {

std::unique_ptr<Stores> Stores::InMemory() {
    return std::make_unique<Stores>(PlainStore::InMemory(), DeviceKey::Random());
}

std::unique_ptr<Stores> Stores::Open(const std::filesystem::path& folder, StoreOptions options) {
    std::error_code ignored;
    const std::filesystem::path dataDir = std::filesystem::absolute(folder, ignored);
    std::unique_ptr<PlainStore> plain = PlainStore::Open(dataDir, options.durability);
    std::vector<LogLine> messages = plain->OpenMessages();
    // Values that live in memory only need no key that outlives the run.
    DeviceKey key = plain->IsDurable() ? DeviceKey::LoadOrCreate(dataDir, messages) : DeviceKey::Random();
    return std::make_unique<Stores>(std::move(plain), std::move(key), std::move(messages));
}

Stores::Stores(std::unique_ptr<PlainStore> plain, DeviceKey key, std::vector<LogLine> messages)
    : plain_(std::move(plain)), arrays_(*plain_), protected_(*plain_, std::move(key)), messages_(std::move(messages)) {
    messages_.insert(messages_.end(), protected_.OpenMessages().begin(), protected_.OpenMessages().end());
}

std::vector<PrefEntry> Stores::List() const {
    std::vector<PrefEntry> entries = protected_.List();
    for (PrefEntry& entry : plain_->List()) {
        if (ProtectedStore::IsProtectedKey(entry.key)) continue;
        if (std::optional<PrefEntry> array = arrays_.Describe(entry.key))
            entries.push_back(std::move(*array));
        else
            entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

}
