#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/OpenConditions.h"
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

// The durable backend: one SQLite database in write-ahead-log mode, each change (a value, or
// a group's batch) its own transaction, so a change is in the operating system's hands when
// it is made. The log is synced before each checkpoint copies it into the database, so a
// power cut loses at most the changes since the last checkpoint and never leaves the database
// corrupt. A change the disk refuses (full, read-only) waits in memory and is written with the
// next change that succeeds. Beside the database it keeps a last good copy (LastGoodCopy).
class SqliteBackend final : public PrefsBackend {
public:
    struct Opened {
        std::unique_ptr<PrefsBackend> backend; // a MemoryBackend when no database could be used
        PrefMap values;
        std::vector<LogLine> messages; // what was found and done, each cause before its outcome
        std::optional<OpenRecovery> recovery; // what became of a database that could not be read
    };

    // Opens `file` after sorting what the folder holds into one case, each with its own path:
    // - whole (or none yet, and no copy: a fresh database starts there);
    // - held by another process: left alone, and StoreInUse is thrown;
    // - readable but not writable (the database, or its log; an empty log that cannot be written
    //   is first given the database's mode, as SQLite gives one): opened read-only, its values
    //   there and every change waiting in memory until the program ends;
    // - damaged (corrupt, unreadable, or empty beside a last good copy, its log lost): moved
    //   aside with its -wal, -shm and -journal, never deleted, then recovered as a missing one;
    // - missing beside its last good copy: the copy takes its place when it passes an integrity
    //   check, else a fresh database starts (a copy that failed is moved aside, and so is any
    //   copy still beside a fresh database);
    // - missing with its copy where a device key shows a profile was kept: a fresh database
    //   starts, and the recovery says the save was lost;
    // - nowhere to write (no file can be made, or moved out of the way): the values are kept
    //   in memory for this run.
    // With `writeNothing` (the device key cannot be read) nothing is made, moved or written: a
    // database that can be read opens read-only; one that cannot (or is missing) is stood in for
    // by its last good copy, opened read-only as it is; anything else leaves the values in memory.
    static Opened Open(const std::filesystem::path& file, Durability durability, OpenConditions conditions = {});

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    void Put(std::string_view key, const PrefValue& value) override;
    void Write(const PrefBatch& batch) override;
    // Writes the changes that wait in memory, if any.
    void Save() override;
    std::string Where() const override { return file_.string(); }
    bool Durable() const override { return true; }
    WriteTrouble Trouble() const override { return trouble_; }
    int UnsavedChanges() const override { return pending_.Count(); }
    CopyProgress StepCopy(int pages) override;
    // The player was told what became of the database at the open: its note goes.
    void RecoveryTold() override;

private:
    SqliteBackend(sqlite3* db, std::unique_ptr<SqliteStatements> statements, std::filesystem::path file);

    // Runs one statement; false when it failed.
    bool Run(sqlite3_stmt* statement);
    bool RunPut(std::string_view key, const PrefValue& value);
    // The batch as one transaction.
    bool Apply(const PrefBatch& batch);
    // Writes what waits in memory, the change to `key` (empty for one of several keys) among it.
    void WritePending(std::string_view key);
    // Keeps why the last statement failed, before anything else runs.
    void NoteFailure();
    // The change to `key` waits in memory with the rest.
    void Failed(std::string_view key);
    WriteTrouble TroubleOfLastError() const;

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteStatements> statements_;
    PendingChanges pending_;
    WriteTrouble trouble_ = WriteTrouble::None;
    std::string failure_;
    // Failed writes are logged once per stretch of failures, not once per change.
    bool failing_ = false;
    // Opened for reading only: every change waits in memory.
    bool readOnly_ = false;
    // False while a last good copy of an earlier profile that could not be moved aside
    // holds the copy's name.
    bool keepsCopies_ = true;
    std::unique_ptr<LastGoodCopy> copy_;
    // The database whose recovery note goes once the player was told; empty when none is kept.
    std::filesystem::path note_;
    // A failing copy is logged once until one succeeds.
    bool copyFailing_ = false;
};

}
