/*
 * Answers reads from a map in memory and passes each change to a backend. Single values go through
 * Put and batches through Write; both hand the change on first, then update the map and raise
 * revision_ for stores built on this one. While a group is open the changes gather in grouped_,
 * and EndGroup sends them as one batch when the outermost group closes. The map does not wait for
 * that, so reads inside a group already see its changes. Open picks the backend and supplies the
 * values the map starts with.
 */
#include "engine/prefs/PlainStore.h"

#include "engine/prefs/MemoryBackend.h"
#include "engine/prefs/SqliteBackend.h"

#include <algorithm>
#include <system_error>

namespace engine::prefs {

std::unique_ptr<PlainStore> PlainStore::InMemory() {
    return std::make_unique<PlainStore>(std::make_unique<MemoryBackend>(), PrefMap{});
}

std::unique_ptr<PlainStore> PlainStore::Open(const std::filesystem::path& folder, Durability durability,
                                             OpenConditions conditions) {
    std::error_code error;
    // Messages name the file in full, whatever folder the program runs in.
    const std::filesystem::path dataDir = std::filesystem::absolute(folder, error);
    const std::filesystem::path file = dataDir / FileName;
    SqliteBackend::Opened opened;
    if (!conditions.writeNothing) std::filesystem::create_directories(dataDir, error);
    // Without the folder there can be no database, so the store runs on a memory backend whose
    // trouble is set, which makes it count the changes it cannot keep. A folder that already
    // exists is no error.
    if (error) {
        opened.backend = std::make_unique<MemoryBackend>(WriteTrouble::MemoryOnly);
        opened.messages.push_back({LogLevel::Error, "prefs: cannot make the data folder " + dataDir.string() + " (" +
                                                        error.message() + ") for " + file.string() +
                                                        "; changes are kept in memory only until the program ends"});
    } else {
        opened = SqliteBackend::Open(file, durability, conditions);
    }
    // Logged before the lines are moved into the store, which keeps them for OpenMessages.
    for (const auto& line : opened.messages) Log::Write(line.level, line.text);
    return std::make_unique<PlainStore>(std::move(opened.backend), std::move(opened.values),
                                        std::move(opened.messages), std::move(opened.recovery));
}

// `values` has to match what the backend holds: Put skips a value equal to the one in the map, so
// one that is only in the map would not reach the backend by being set again.
PlainStore::PlainStore(std::unique_ptr<PrefsBackend> backend, PrefMap values, std::vector<LogLine> openMessages,
                       std::optional<OpenRecovery> recovery)
    : backend_(std::move(backend)), values_(std::move(values)), openMessages_(std::move(openMessages)),
      recovery_(std::move(recovery)) {}

int PlainStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds another type, which then reads as the default.
    const int* value = std::get_if<int>(&it->second.data);
    return value ? *value : defaultValue;
}

void PlainStore::SetInt(std::string_view key, int value) { Put(key, PrefValue{value}); }

float PlainStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Nothing is converted: a key set with SetInt to 7 gives the default here, not 7.
    const float* value = std::get_if<float>(&it->second.data);
    return value ? *value : defaultValue;
}

void PlainStore::SetFloat(std::string_view key, float value) { Put(key, PrefValue{value}); }

std::string PlainStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* value = std::get_if<std::string>(&it->second.data)) return *value;
    return std::string(defaultValue);
}

void PlainStore::SetString(std::string_view key, std::string_view value) { Put(key, PrefValue{std::string(value)}); }

bool PlainStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A delete reaches the backend even for a key the map lacks: the file may still hold a
// row that could not be read when it was opened.
void PlainStore::DeleteKey(std::string_view key) { Write({{std::string(key)}, {}}); }

void PlainStore::DeleteKeys(const std::vector<std::string>& keys) { Write({keys, {}}); }

void PlainStore::Write(PrefBatch batch) {
    // Sent while the batch is whole, since the last loop moves its keys and values out.
    Send(batch);
    ++revision_;
    // The same order as in the backend: wipe, removals, values. Removing "a" and setting it to 2
    // in one batch leaves 2.
    if (batch.wipe) values_.clear();
    for (const auto& key : batch.remove) values_.erase(key);
    for (auto& [key, value] : batch.set) values_.insert_or_assign(std::move(key), std::move(value));
}

void PlainStore::DeleteAll() {
    PrefBatch wipe;
    wipe.wipe = true;
    Write(std::move(wipe));
}

void PlainStore::Save() { backend_->Save(); }

void PlainStore::Send(const PrefBatch& batch) {
    if (groupDepth_ > 0)
        grouped_.Add(batch);
    else
        backend_->Write(batch);
}

void PlainStore::EndGroup() {
    // Only the outermost end goes on: with two groups open the depth falls from 2 to 1 and
    // returns, then from 1 to 0 and writes. A group that changed nothing writes nothing.
    if (--groupDepth_ > 0 || grouped_.Empty()) return;
    const PrefBatch batch = grouped_.AsBatch();
    // Emptied before the write, so the next group starts with nothing from this one.
    grouped_.Clear();
    backend_->Write(batch);
}

std::vector<std::string> PlainStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    // The map has no order of its own; sorting makes listings repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> PlainStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& entry : values_)
        if (entry.first.starts_with(prefix)) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<PrefValue> PlainStore::Find(std::string_view key) const {
    if (const PrefValue* value = Lookup(key)) return *value;
    return std::nullopt;
}

const PrefValue* PlainStore::Lookup(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<PrefEntry> PlainStore::List() const {
    std::vector<PrefEntry> entries;
    for (const auto& key : Keys()) {
        // The key was just taken from this same map, so the search finds it.
        const PrefValue& value = values_.find(key)->second;
        entries.push_back({"plain", key, TypeName(value.Type()), value.Text()});
    }
    return entries;
}

// The value a key already holds changes nothing, on the disk either (it holds it, or holds
// it among the changes that wait): it is not written, so that a disk that takes no change
// loses nothing by it, and the game's many writes of what it read cost no transaction.
void PlainStore::Put(std::string_view key, PrefValue value) {
    const auto it = values_.find(key);
    // Equality covers the type as well, so replacing int 1 by float 1 is a change. A NaN equals
    // nothing, itself included, and is written each time.
    if (it != values_.end() && it->second == value) return;
    if (groupDepth_ > 0)
        grouped_.Add(key, value);
    else
        backend_->Put(key, value);
    // Raised only past the early return, so setting a value again does not make the stores built
    // on this one look for changes.
    ++revision_;
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

}
