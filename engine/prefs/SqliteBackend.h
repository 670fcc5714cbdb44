#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/OpenRecovery.h"
#include "engine/prefs/PendingChanges.h"
#include "engine/prefs/PrefsBackend.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

struct SqliteStatements;
class LastGoodCopy;

// The durable backend: one SQLite database in write-ahead-log mode, each change its own
// transaction, so a change is in the operating system's hands when the setter returns.
// The log is synced before each checkpoint copies it into the database, so a power cut
// loses at most the changes since the last checkpoint and never leaves the database corrupt.
// A change the disk refuses (full, read-only) waits in memory and is written with the next
// change that succeeds. Beside the database it keeps a last good copy (LastGoodCopy).
class SqliteBackend final : public PrefsBackend {
public:
    struct Opened {
        std::unique_ptr<PrefsBackend> backend; // a MemoryBackend when no database could be used
        PrefMap values;
        std::vector<LogLine> messages; // what went wrong (or a first run), in the order found
        std::optional<OpenRecovery> recovery; // what became of a database that could not be read
    };

    // Opens `file`, or starts a fresh database there. A corrupt or unreadable file (with
    // its -wal, -shm and -journal) is moved aside, never deleted; so is one that opens
    // empty beside a last good copy (its log lost what it held). Then, as for a file that is
    // missing beside its copy, the last good copy takes its place when it passes an
    // integrity check and `check`, else a fresh database starts (and a copy that failed is
    // moved aside too, as is any copy still beside a fresh database); when even that fails
    // the values are kept in memory for this run. A file that can be read but not written
    // is opened read-only: its values are there, and changes wait in memory until the
    // program ends. A file that another process holds is left alone: throws StoreInUse.
    static Opened Open(const std::filesystem::path& file, Durability durability, const CopyCheck& check = {});

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    void Put(std::string_view key, const PrefValue& value) override;
    void Write(const PrefBatch& batch) override;
    void EraseAll() override;
    // Writes the changes that wait in memory, if any.
    void Save() override;
    std::string Where() const override { return file_.string(); }
    bool Durable() const override { return true; }
    WriteTrouble Trouble() const override { return trouble_; }
    int UnsavedChanges() const override { return failedChanges_; }
    CopyProgress StepCopy(int pages) override;

private:
    SqliteBackend(sqlite3* db, std::unique_ptr<SqliteStatements> statements, std::filesystem::path file);

    // Runs one statement; false when it failed.
    bool Run(sqlite3_stmt* statement);
    bool RunPut(std::string_view key, const PrefValue& value);
    // One transaction: every key removed first when `wipe`, then the batch.
    bool Apply(bool wipe, const PrefBatch& batch);
    // Writes what waits in memory, `changes` more changes among it.
    void WritePending(std::string_view key, int changes);
    // Keeps why the last statement failed, before anything else runs.
    void NoteFailure();
    // `changes` more changes wait in memory; `key` is the key changed, empty for a change
    // of several keys.
    void Failed(std::string_view key, int changes);
    WriteTrouble TroubleOfLastError() const;

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteStatements> statements_;
    PendingChanges pending_;
    WriteTrouble trouble_ = WriteTrouble::None;
    std::string failure_;
    // Failed writes are logged once per stretch of failures, not once per change.
    int failedChanges_ = 0;
    // Opened for reading only: every change waits in memory.
    bool readOnly_ = false;
    // False while a last good copy of an earlier profile that could not be moved aside
    // holds the copy's name.
    bool keepsCopies_ = true;
    std::unique_ptr<LastGoodCopy> copy_;
    // A failing copy is logged once until one succeeds.
    bool copyFailing_ = false;
};

}
