#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/PrefsBackend.h"

#include <filesystem>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

struct SqliteStatements;

// The durable backend: one SQLite database in write-ahead-log mode, each change its own
// transaction, so a change is in the operating system's hands when the setter returns.
// The log is synced before each checkpoint copies it into the database, so a power cut
// loses at most the changes since the last checkpoint and never leaves the database corrupt.
class SqliteBackend final : public PrefsBackend {
public:
    struct Opened {
        std::unique_ptr<PrefsBackend> backend; // a MemoryBackend when no database could be used
        PrefMap values;
        std::vector<LogLine> messages; // what went wrong (or a first run), in the order found
    };

    // Opens `file`, or starts a fresh database there. A corrupt or unreadable file (with
    // its -wal, -shm and -journal) is moved aside, never deleted, before a fresh one is
    // made; when even that fails the values are kept in memory for this run. A file that
    // another process holds is left alone: throws StoreInUse.
    static Opened Open(const std::filesystem::path& file, Durability durability);

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    void Put(std::string_view key, const PrefValue& value) override;
    void Write(const PrefBatch& batch) override;
    void EraseAll() override;
    void Save() override;
    std::string Where() const override { return file_.string(); }
    bool Durable() const override { return true; }

private:
    SqliteBackend(sqlite3* db, std::unique_ptr<SqliteStatements> statements, std::filesystem::path file);

    // Runs one statement; false when it failed.
    bool Run(sqlite3_stmt* statement);
    bool RunPut(std::string_view key, const PrefValue& value);
    // `key` is the key changed; empty for a change of several keys.
    void Written(std::string_view key, bool ok);

    sqlite3* db_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteStatements> statements_;
    // Failed writes are logged once per stretch of failures, not once per change.
    int failedChanges_ = 0;
};

}
