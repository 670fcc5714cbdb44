#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/OpenConditions.h"
#include "engine/prefs/OpenRecovery.h"
#include "engine/prefs/PendingChanges.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

// The plain key-value store. A key holds one int, float or string; reading it as another
// type gives the default. Reads come from memory; every change goes to the backend at once,
// or with the rest of its group when a ChangeGroup is open (setting a key to the value it
// holds is no change).
class PlainStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    static std::unique_ptr<PlainStore> InMemory();
    // The durable store in <dataDir>/prefs.sqlite (the folder is made when missing). Throws
    // StoreInUse when another process holds the database; otherwise never fails: what
    // went wrong is in OpenMessages() and the log, and the store still works. A database
    // that cannot be read gives way to its last good copy (see SqliteBackend::Open). With
    // `conditions.writeNothing` nothing in the folder is made, moved or written.
    static std::unique_ptr<PlainStore> Open(const std::filesystem::path& dataDir,
                                            Durability durability = Durability::KilledProcess,
                                            OpenConditions conditions = {});

    PlainStore(std::unique_ptr<PrefsBackend> backend, PrefMap values, std::vector<LogLine> openMessages = {},
               std::optional<OpenRecovery> recovery = std::nullopt);
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Deletes the keys as one change: a kill leaves all of them or none.
    void DeleteKeys(const std::vector<std::string>& keys);
    // Deletes batch.remove, then sets batch.set, as one change.
    void Write(PrefBatch batch);
    // Deletes every key, those of the array and protected stores included.
    void DeleteAll();
    // Writes the changes that wait in memory because the disk refused them, if any (every
    // other change is written when it is made, or when its group ends).
    void Save();

    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // The keys that start with `prefix`, sorted.
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    // A key's typed value as stored, for listings and for the stores built on this one.
    std::optional<PrefValue> Find(std::string_view key) const;
    // The same where the store keeps it, without a copy; null for no such key. It stays
    // valid until the store next changes.
    const PrefValue* Lookup(std::string_view key) const;
    // Every key with its type and value, sorted by key.
    std::vector<PrefEntry> List() const;

    // The problems (or the first run) found when the store was opened, oldest first.
    const std::vector<LogLine>& OpenMessages() const { return openMessages_; }
    // The database file, or "memory".
    std::string Where() const { return backend_->Where(); }
    // False for a memory-only store, including one whose database could not be opened.
    bool IsDurable() const { return backend_->Durable(); }
    // What became of a database that could not be read when the store opened.
    const std::optional<OpenRecovery>& Recovery() const { return recovery_; }
    // The player was told of it: it is not told again, in this run or a later one.
    void RecoveryTold() {
        recovery_.reset();
        backend_->RecoveryTold();
    }
    // What keeps the latest changes from the disk (they wait in memory and are written
    // with the next change that can be).
    WriteTrouble Trouble() const { return backend_->Trouble(); }
    // How many changes are not on the disk (see PrefsBackend::UnsavedChanges).
    int UnsavedChanges() const { return backend_->UnsavedChanges(); }
    // One step of making the last good copy (see PrefsBackend::StepCopy).
    CopyProgress StepCopy(int pages) { return backend_->StepCopy(pages); }
    // Counts the changes made, so that a store built on this one can tell when keys may
    // have changed under it.
    std::uint64_t Revision() const { return revision_; }

private:
    friend class ChangeGroup;
    void BeginGroup() { ++groupDepth_; }
    void EndGroup();
    void Put(std::string_view key, PrefValue value);
    void Send(const PrefBatch& batch);

    std::unique_ptr<PrefsBackend> backend_;
    // The changes of the open group, written when its outermost ChangeGroup ends.
    PendingChanges grouped_;
    int groupDepth_ = 0;
    PrefMap values_;
    std::vector<LogLine> openMessages_;
    std::optional<OpenRecovery> recovery_;
    std::uint64_t revision_ = 0;
};

}
