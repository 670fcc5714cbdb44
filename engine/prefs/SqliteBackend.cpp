#include "engine/prefs/SqliteBackend.h"

#include "engine/prefs/FileSync.h"
#include "engine/prefs/LastGoodCopy.h"
#include "engine/prefs/MemoryBackend.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/RecoveryNote.h"
#include "engine/prefs/StoreInUse.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine::prefs {

struct SqliteStatements {
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~SqliteStatements() {
        for (sqlite3_stmt* s : {put, erase, eraseAll, begin, commit, rollback}) sqlite3_finalize(s);
    }
};

namespace {

// How long an open waits for another connection to let go before calling the file in use.
constexpr int BusyTimeoutMs = 250;
// Small pages make each commit write a quarter of the bytes of the default 4 KiB: the
// write of one change measured about a third cheaper on a store of a game's size. (Only a
// new database takes it; an existing one keeps its page size.)
constexpr int PageSize = 1024;
// Just above what the log holds at its automatic checkpoint (1000 pages and their
// headers), so that a persistent log is never cut and grown again in normal use, while
// a burst of changes does not keep its space for good.
constexpr int JournalSizeLimit = 1 << 20;
// Files SQLite keeps beside the database; a fresh store must not pick up an old one.
const std::vector<std::string> Companions = {"-wal", "-shm", "-journal"};
// The last good copy is copied under this name beside the database, then renamed into place.
constexpr const char* RestoringSuffix = ".restoring";

enum class Fault { Corrupt = 0, Locked = 1, Unreadable = 2, ReadOnly = 3 };

// The word in a moved-aside file's name. A locked file is never moved, nor one that can be
// read but not written.
const char* FaultName(Fault fault) { return fault == Fault::Corrupt ? "corrupt" : "unreadable"; }

Fault Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Fault::Corrupt;
    default: return Fault::Unreadable;
    }
}

struct Failure {
    Fault fault;
    std::string reason;
};

// What one attempt to open the file gave: a connection with its statements and values,
// or the failure (the connection is then closed).
struct Attempt {
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteStatements> statements;
    PrefMap values;
    std::vector<LogLine> skipped;
    std::optional<Failure> failure;
    // Whether the database held the store's table before this open made it.
    bool hadTable = false;
};

std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
    case static_cast<int>(PrefType::Int): {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue{static_cast<int>(v)};
    }
    case static_cast<int>(PrefType::Float):
        // SQLite keeps a NaN as NULL.
        if (storage == SQLITE_NULL) return PrefValue{std::numeric_limits<float>::quiet_NaN()};
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
        return PrefValue{static_cast<float>(sqlite3_column_double(row, 2))};
    case static_cast<int>(PrefType::String): {
        if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return std::nullopt;
        // Read as bytes: a string may hold any byte, NUL included.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        return PrefValue{std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)))};
    }
    default: return std::nullopt;
    }
}

std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The first column of the first row of a query (a pragma's answer).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = ColumnBytes(statement, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
}

const char* SynchronousPragma(Durability durability) {
    // In WAL mode a commit is one write() to the log, which a killed process cannot undo.
    // NORMAL adds a sync of the log before each checkpoint copies it into the database
    // (and of the database after), so that a power cut during a checkpoint finds a whole
    // log to replay; commits between checkpoints are not synced. FULL syncs every commit.
    return durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

// Closes a connection that is not to be used, leaving its files as they are: closing would
// otherwise copy the log into the database and cut the log short, and a file that is to be
// moved aside must keep what it was found with.
void Close(Attempt& a) {
    a.statements.reset();
    if (a.db) sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    a.values.clear();
}

// SQLite's name of a file that nothing changes while it is open: read without locks, and
// without a log, for it has none.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Why a file cannot be written, as the system says it.
std::string WriteError(const std::filesystem::path& file) {
    return access(file.c_str(), W_OK) != 0 ? std::strerror(errno) : "it opens for reading only";
}

// `check` is the check of the whole file: the quick one, or the full one for a copy that
// is to take the place of a database that could not be read. With `refuseEmpty`, a
// database without the store's table fails before the table is made: SQLite reads a log
// it cannot make sense of as no log at all, so a database whose whole store was still in
// its log opens empty, and making the table would write over that log.
//
// A file that can be read but not written (a read-only folder or disk, a file the user may
// only read) opens for reading only and fails, as Fault::ReadOnly, once SQLite would lock it
// for writing, which is after it found no other process holding it. With `readOnly` it is
// then read as it stands, its log included: through SQLite's file system without locks, as
// a lock for writing needs a file open for writing, and with the log's index in memory. A
// database whose log is gone (a database tool removes it on closing) cannot have one made
// there, and is read as immutable: all it holds is in the file. So is one whose log is empty,
// which holds nothing: SQLite gives an empty log it opens the database's mode, and a read must
// leave the files as it found them.
Attempt TryOpen(const std::filesystem::path& file, Durability durability, const char* check = "PRAGMA quick_check",
                bool refuseEmpty = false, bool readOnly = false) {
    Attempt a;
    bool opened = false;
    const auto fail = [&](int rc, std::string reason = {}) {
        if (reason.empty()) reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        Fault fault = Classify(rc);
        if (!readOnly && opened && fault != Fault::Locked && sqlite3_db_readonly(a.db, "main") == 1) {
            fault = Fault::ReadOnly;
            reason = WriteError(file);
        }
        a.failure = Failure{fault, std::move(reason)};
        Close(a);
        return std::move(a);
    };

    std::error_code noLog;
    const std::uintmax_t logSize = std::filesystem::file_size(file.string() + "-wal", noLog);
    const bool withoutLog = readOnly && (noLog || logSize == 0);
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const std::string name = withoutLog ? ImmutableUri(file) : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &a.db, flags, readOnly ? "unix-none" : nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    opened = true;
    sqlite3_busy_timeout(a.db, BusyTimeoutMs);

    // One process owns the store: exclusive locking keeps the WAL index in memory (no
    // -shm file, no shared-memory locking per transaction), and makes a second process
    // that opens the same file see it as locked instead of writing behind our back.
    if ((rc = Exec(a.db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
    // Keep the log file when the connection closes: SQLite deletes it by name, and
    // after a move aside that name belongs to the fresh store's log.
    int persist = 1;
    sqlite3_file_control(a.db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);

    if ((rc = Exec(a.db, ("PRAGMA page_size=" + std::to_string(PageSize)).c_str())) != SQLITE_OK) return fail(rc);
    std::string mode;
    if ((rc = QueryText(a.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    // A file opened to be read only writes nothing, with or without a log.
    if (mode != "wal" && !readOnly)
        a.skipped.push_back({LogLevel::Warning, "prefs: " + file.string() +
                                                    " cannot use a write-ahead log (journal mode is " + mode +
                                                    "); every change is still written at once, more slowly"});
    if ((rc = Exec(a.db, SynchronousPragma(durability))) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(a.db, ("PRAGMA journal_size_limit=" + std::to_string(JournalSizeLimit)).c_str())) != SQLITE_OK)
        return fail(rc);

    std::string verdict;
    if ((rc = QueryText(a.db, check, verdict)) != SQLITE_OK) return fail(rc);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, std::string(sqlite3_errstr(SQLITE_CORRUPT)) + ": " + verdict);

    std::string tables;
    if ((rc = QueryText(a.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables)) != SQLITE_OK)
        return fail(rc);
    a.hadTable = tables != "0";
    if (!a.hadTable && refuseEmpty)
        return fail(SQLITE_CORRUPT, "it opens empty though a last good copy of it exists, so its log is damaged or "
                                    "missing");

    // Only a new store is given its table: reading one takes no write.
    if (!a.hadTable && (rc = Exec(a.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                        "type INTEGER NOT NULL, value) WITHOUT ROWID")) != SQLITE_OK)
        return fail(rc);

    a.statements = std::make_unique<SqliteStatements>();
    SqliteStatements& s = *a.statements;
    if ((rc = Prepare(a.db,
                      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      &s.put)) != SQLITE_OK ||
        (rc = Prepare(a.db, "DELETE FROM prefs WHERE key = ?1", &s.erase)) != SQLITE_OK ||
        (rc = Prepare(a.db, "DELETE FROM prefs", &s.eraseAll)) != SQLITE_OK ||
        (rc = Prepare(a.db, "BEGIN", &s.begin)) != SQLITE_OK ||
        (rc = Prepare(a.db, "COMMIT", &s.commit)) != SQLITE_OK ||
        (rc = Prepare(a.db, "ROLLBACK", &s.rollback)) != SQLITE_OK)
        return fail(rc);

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(a.db, "SELECT key, type, value FROM prefs", -1, &select, nullptr)) != SQLITE_OK)
        return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnBytes(select, 0);
        std::optional<PrefValue> value = ReadValue(select);
        if (!value) {
            a.skipped.push_back({LogLevel::Warning, "prefs: skipped the value of \"" + key + "\" in " + file.string() +
                                                        ": it is not a valid int, float or string"});
            continue;
        }
        a.values.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    // Opened for reading only without a statement that needed more.
    if (!readOnly && sqlite3_db_readonly(a.db, "main") == 1) return fail(SQLITE_READONLY);
    return a;
}

std::unique_ptr<PrefsBackend> InMemoryAfter(std::vector<LogLine>& messages, std::string text) {
    messages.push_back({LogLevel::Error, std::move(text) + "; changes are kept in memory only until the program ends"});
    return std::make_unique<MemoryBackend>(WriteTrouble::MemoryOnly);
}

std::string LocalTimeText(std::chrono::system_clock::time_point instant) {
    const std::time_t time = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Copies `from` to `to`, a name that is free, and syncs it. Empty on success, else why not
// (and `to` is not left behind).
std::string CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return std::strerror(errno);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        close(in);
        return std::strerror(error);
    }
    char buffer[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n > 0 && !WriteAll(out, buffer, static_cast<std::size_t>(n)))) {
            error = errno != 0 ? errno : EIO;
            break;
        }
        if (n == 0) {
            if (fsync(out) != 0) error = errno;
            break;
        }
    }
    close(in);
    close(out);
    if (error != 0) {
        unlink(to.c_str());
        return std::strerror(error);
    }
    SyncFolder(to.parent_path());
    return {};
}

struct Restored {
    Attempt attempt;
    std::chrono::system_clock::time_point made;
};

// Notes what the player is to be told before the step that makes it so. A note that cannot be
// written leaves the recovery to go on as before: only a kill before the notice would lose it.
void NoteBefore(const std::filesystem::path& file, const RecoveryNote::Note& note, std::vector<LogLine>& messages) {
    const std::string problem = RecoveryNote::Write(file, note);
    if (!problem.empty())
        messages.push_back({LogLevel::Warning, "prefs: cannot note what became of " + file.string() + " in " +
                                                   RecoveryNote::PathOf(file).string() + " (" + problem +
                                                   "); a launch stopped before it is told would not tell it"});
}

// Copies `from` into place at `file`, a name that is free: under a temporary name, then renamed,
// so that `file` is never a part of the copy.
std::string PutInPlace(const std::filesystem::path& from, const std::filesystem::path& file) {
    const std::filesystem::path temporary = file.string() + RestoringSuffix;
    if (NameTaken(temporary)) unlink(temporary.c_str());
    std::string problem = CopyFile(from, temporary);
    if (problem.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = std::strerror(errno);
        unlink(temporary.c_str());
    }
    if (problem.empty()) SyncFolder(file.parent_path());
    return problem;
}

// Why a database opened for a restore cannot stand for the profile; empty when it can.
std::string Unusable(const Attempt& a) {
    if (a.failure) return a.failure->reason;
    return a.hadTable ? "" : "it holds no store";
}

// Puts the last good copy where `file` was (moved aside, or missing) and opens it, fully
// checked: first where it is, for reading only, so that a copy that cannot stand for the
// profile is never copied beside it, then in place. One that cannot stand for it is moved
// aside in turn, with a message (`recovery.copyKeptAt` says where it went). One that cannot be
// put in place (the disk took no copy) may be sound and stays where it is. Each outcome is
// noted before its step.
std::optional<Restored> Restore(const std::filesystem::path& file, Durability durability,
                                std::vector<LogLine>& messages, OpenRecovery& recovery) {
    const std::filesystem::path copy = LastGoodCopy::PathOf(file);
    Restored restored;
    Attempt& a = restored.attempt;
    a = TryOpen(copy, durability, "PRAGMA integrity_check", false, true);
    std::string problem = Unusable(a);
    // One that cannot even be opened (a placeholder of a sync tool) may be sound elsewhere.
    const bool unopened = a.failure && a.failure->fault == Fault::Unreadable;
    Close(a);
    if (unopened) {
        messages.push_back({LogLevel::Warning, "prefs: cannot put the last good copy " + copy.string() +
                                                   " in place at " + file.string() + " (" + problem + ")"});
        return std::nullopt;
    }
    if (problem.empty()) {
        std::error_code error;
        const auto stamp = std::filesystem::last_write_time(copy, error);
        if (!error) {
            restored.made = std::chrono::file_clock::to_sys(stamp);
            OpenRecovery restoring = recovery;
            restoring.outcome = OpenRecovery::Outcome::Restored;
            restoring.copyMade = restored.made;
            NoteBefore(file, {restoring, true}, messages);
        }
        const std::string placing = error ? error.message() : PutInPlace(copy, file);
        if (!placing.empty()) {
            messages.push_back({LogLevel::Warning, "prefs: cannot put the last good copy " + copy.string() +
                                                       " in place at " + file.string() + " (" + placing + ")"});
            return std::nullopt;
        }
        a = TryOpen(file, durability, "PRAGMA integrity_check");
        problem = Unusable(a);
        if (problem.empty()) return restored;
        Close(a);
        // Only the copy of the copy goes.
        LastGoodCopy::Discard(file);
    }
    const std::filesystem::path aside = AsideName(copy, "unusable", {});
    recovery.copyKeptAt = aside;
    NoteBefore(file, {recovery, true}, messages);
    std::string moveError;
    const bool moved = MoveTo(copy, aside, {}, moveError);
    messages.push_back({LogLevel::Warning, "prefs: the last good copy " + copy.string() + " cannot be used (" +
                                               problem + ")" +
                                               (moved ? "; moved it to " + aside.string()
                                                      : " and cannot be moved aside (" + moveError + ")")});
    if (!moved) recovery.copyKeptAt = copy;
    return std::nullopt;
}

// A fresh store at `file`. A last good copy still at its name holds an earlier profile, not
// one that grew out of the fresh store: it is moved aside first, so that the fresh store's
// copies never replace it, and when it cannot be moved `keepsCopies` turns false (this run
// makes no copy). `copyAt` says where that copy is now. What the player is to be told is noted
// first, `recovery` with the copy's new place.
Attempt StartFresh(const std::filesystem::path& file, Durability durability, std::vector<LogLine>& messages,
                   bool& keepsCopies, std::filesystem::path& copyAt, const OpenRecovery& recovery) {
    const std::filesystem::path copy = LastGoodCopy::PathOf(file);
    OpenRecovery fresh = recovery;
    fresh.outcome = OpenRecovery::Outcome::StartedAfresh;
    if (!NameTaken(copy)) {
        NoteBefore(file, {fresh, true}, messages);
        return TryOpen(file, durability);
    }
    const std::filesystem::path aside = AsideName(copy, "earlier", {});
    if (fresh.copyKeptAt.empty()) fresh.copyKeptAt = aside;
    NoteBefore(file, {fresh, true}, messages);
    std::string error;
    keepsCopies = MoveTo(copy, aside, {}, error);
    copyAt = keepsCopies ? aside : copy;
    if (!keepsCopies && fresh.copyKeptAt == aside) {
        fresh.copyKeptAt = copy;
        NoteBefore(file, {fresh, true}, messages);
    }
    messages.push_back(
        {LogLevel::Warning, "prefs: the last good copy " + copy.string() + " is of an earlier profile; " +
                                (keepsCopies ? "moved it to " + aside.string()
                                             : "it cannot be moved aside (" + error +
                                                   "), so no copy of the fresh store is made in this run")});
    return TryOpen(file, durability);
}

// What the folder holds for the store: one case, each opened or recovered its own way.
enum class Case {
    New = 0, Whole = 1, InUse = 2, ReadOnly = 3, Damaged = 4, Missing = 5, NowhereToWrite = 6, CopyReadOnly = 7
};

struct Sorted {
    Case kind = Case::New;
    // ReadOnly because the database's log cannot be written, the database itself can.
    bool logReadOnly = false;
    // The database opened (New, Whole, ReadOnly), or its copy (CopyReadOnly).
    Attempt attempt;
    // Why the copy stands in (CopyReadOnly), or why a run that may write nothing has nothing to
    // read (NowhereToWrite with writeNothing).
    OpenRecovery::Cause standIn = OpenRecovery::Cause::Damaged;
    // A last good copy that a run that may write nothing cannot read either, left as it is.
    std::filesystem::path copyLeft;
    // Why it is damaged, or why there is nowhere to write.
    std::string reason;
    Fault fault = Fault::Corrupt;
};

// A database that can be read but not written, opened for reading only; `sorted.reason` says
// why it cannot be written.
Sorted OpenReadOnly(const std::filesystem::path& file, Durability durability, Sorted sorted) {
    sorted.attempt = TryOpen(file, durability, "PRAGMA quick_check", false, true);
    if (sorted.attempt.failure) {
        sorted.kind = Case::NowhereToWrite;
        sorted.reason = "cannot write " + file.string() + " (" + sorted.reason + ") nor read it (" +
                        sorted.attempt.failure->reason + ")";
    } else {
        sorted.kind = Case::ReadOnly;
    }
    return sorted;
}

// Whether the database is there to be read but cannot be written (its mode, or its folder's disk).
bool ReadOnlyFile(const std::filesystem::path& file) {
    return NameTaken(file) && access(file.c_str(), R_OK) == 0 && access(file.c_str(), W_OK) != 0;
}

// An empty log that cannot be written beside a database that can (an earlier build left it so:
// SQLite gives an empty log it opens the database's mode, and it tried a read-only database for
// writing) would have SQLite open it for reading only and refuse every change. It holds nothing,
// so it takes the database's mode, as SQLite gives an empty log itself: that changes no byte, and
// holds while another process may have the database open, which removing the log would not (that
// process would go on writing a log no longer in the folder).
void GiveEmptyLogTheDatabasesMode(const std::filesystem::path& file) {
    const std::string log = file.string() + "-wal";
    if (!NameTaken(log) || access(log.c_str(), W_OK) == 0) return;
    struct stat database {};
    if (stat(file.c_str(), &database) != 0) return;
    const int fd = open(log.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) fchmod(fd, database.st_mode & 0777);
    close(fd);
}

// Sorts the files as they stand, moving nothing but a log left without its database (SQLite
// would replay it into a fresh one), and changing nothing but the mode of an empty log that
// keeps a writable database from being written.
Sorted Sort(const std::filesystem::path& file, Durability durability, bool profileKept,
            std::vector<LogLine>& messages) {
    const std::string name = file.string();
    const bool existed = NameTaken(file);
    const bool hasCopy = NameTaken(LastGoodCopy::PathOf(file));
    Sorted sorted;
    if (!existed) {
        const auto orphan = std::find_if(Companions.begin(), Companions.end(),
                                         [&](const std::string& suffix) { return NameTaken(name + suffix); });
        if (orphan != Companions.end()) {
            std::string error;
            const auto aside = MoveAside(file, "orphan", Companions, error);
            if (aside.empty()) {
                sorted.kind = Case::NowhereToWrite;
                sorted.reason = "found " + name + *orphan + " without its database and cannot move it aside (" +
                                error + ")";
                return sorted;
            }
            messages.push_back({LogLevel::Warning, "prefs: found " + name + *orphan +
                                                       " without its database; moved it to " + aside.string() +
                                                       *orphan});
        }
        // A profile was kept here (its device key is): a database gone with its copy was lost.
        if (hasCopy || profileKept) {
            sorted.kind = Case::Missing;
            return sorted;
        }
    }
    // An empty file beside a last good copy lost what it held; opening it would write a fresh
    // database's first page into it, and it is to be kept as it was found.
    std::error_code noSize;
    if (existed && hasCopy && std::filesystem::file_size(file, noSize) == 0 && !noSize) {
        sorted.kind = Case::Damaged;
        sorted.reason = "it is empty though a last good copy of it exists";
        return sorted;
    }
    // A file that can be read but not written is opened for reading only from the start: a try
    // to open it for writing would have SQLite set up its log for it.
    if (ReadOnlyFile(file)) {
        sorted.fault = Fault::ReadOnly;
        sorted.reason = std::strerror(errno);
        return OpenReadOnly(file, durability, std::move(sorted));
    }
    // So is one whose log holds changes and cannot be written (or cannot be given back its mode):
    // SQLite would read the log and refuse every change.
    if (existed) {
        GiveEmptyLogTheDatabasesMode(file);
        const std::string log = name + "-wal";
        if (NameTaken(log) && access(log.c_str(), W_OK) != 0) {
            sorted.fault = Fault::ReadOnly;
            sorted.logReadOnly = true;
            sorted.reason = "its log " + log + " cannot be written: " + std::strerror(errno);
            return OpenReadOnly(file, durability, std::move(sorted));
        }
    }
    // A last good copy shows that an existing database held a store, even one that opens empty.
    sorted.attempt = TryOpen(file, durability, "PRAGMA quick_check", existed && hasCopy);
    if (!sorted.attempt.failure) {
        sorted.kind = existed ? Case::Whole : Case::New;
        return sorted;
    }
    sorted.fault = sorted.attempt.failure->fault;
    sorted.reason = sorted.attempt.failure->reason;
    switch (sorted.fault) {
    case Fault::Locked: sorted.kind = Case::InUse; break;
    case Fault::ReadOnly: return OpenReadOnly(file, durability, std::move(sorted));
    case Fault::Corrupt:
    case Fault::Unreadable:
        if (NameTaken(file)) {
            sorted.kind = Case::Damaged;
        } else {
            sorted.kind = Case::NowhereToWrite;
            sorted.reason = "cannot create " + name + " (" + sorted.reason + ")";
        }
        break;
    }
    return sorted;
}

// Clears what a launch stopped during a recovery left half done: the copy it was putting in
// place, and the companions of a damaged database it moved aside without them.
void FinishUnfinished(const std::filesystem::path& file, const std::optional<RecoveryNote::Note>& untold,
                      std::vector<LogLine>& messages) {
    const std::filesystem::path restoring = file.string() + RestoringSuffix;
    if (NameTaken(restoring)) unlink(restoring.c_str());
    if (!untold || untold->recovery.keptAt.empty() || NameTaken(file) || !NameTaken(untold->recovery.keptAt)) return;
    const bool left = std::any_of(Companions.begin(), Companions.end(),
                                  [&](const std::string& suffix) { return NameTaken(file.string() + suffix); });
    if (!left) return;
    const std::string kept = untold->recovery.keptAt.string();
    std::string error;
    if (MoveTo(file, kept, Companions, error))
        messages.push_back({LogLevel::Warning, "prefs: moved what was left of " + file.string() + " to " + kept +
                                                   " with the rest of it, as the launch before began"});
    else
        messages.push_back({LogLevel::Warning, "prefs: cannot move what was left of " + file.string() + " to " +
                                                   kept + " (" + error + ")"});
}

// The same without touching anything, for a store that must write nothing: the database is
// read as it stands; one that cannot be read, or is missing, is stood in for by its last good
// copy, read as it stands; else nothing is read.
Sorted SortWithoutWriting(const std::filesystem::path& file, Durability durability) {
    Sorted sorted;
    sorted.kind = Case::NowhereToWrite;
    const bool existed = NameTaken(file);
    if (existed) {
        sorted.attempt = TryOpen(file, durability, "PRAGMA quick_check", false, true);
        if (!sorted.attempt.failure) {
            sorted.kind = Case::ReadOnly;
            return sorted;
        }
        sorted.reason = "cannot read " + file.string() + " (" + sorted.attempt.failure->reason + ")";
    } else {
        sorted.reason = "no store at " + file.string() + " to read";
    }
    sorted.standIn = existed ? OpenRecovery::Cause::Damaged : OpenRecovery::Cause::Missing;
    const std::filesystem::path copy = LastGoodCopy::PathOf(file);
    if (!NameTaken(copy)) {
        sorted.reason += ", and no last good copy of it was kept";
        return sorted;
    }
    Attempt fromCopy = TryOpen(copy, durability, "PRAGMA integrity_check", true, true);
    if (fromCopy.failure) {
        sorted.reason += ", nor its last good copy " + copy.string() + " (" + fromCopy.failure->reason + ")";
        sorted.copyLeft = copy;
        return sorted;
    }
    sorted.kind = Case::CopyReadOnly;
    sorted.attempt = std::move(fromCopy);
    return sorted;
}

}

SqliteBackend::Opened SqliteBackend::Open(const std::filesystem::path& file, Durability durability,
                                          OpenConditions conditions) {
    Opened result;
    const std::string name = file.string();
    const bool writeNothing = conditions.writeNothing;
    // What a launch stopped before its loading screen had to tell: its recovery goes on from it.
    const std::optional<RecoveryNote::Note> untold = RecoveryNote::Read(file);
    // A read-only database keeps every file as it was found.
    if (!writeNothing && !ReadOnlyFile(file)) FinishUnfinished(file, untold, result.messages);
    // A note shows that a profile was kept here, as a device key does.
    Sorted sorted = writeNothing ? SortWithoutWriting(file, durability)
                                 : Sort(file, durability, conditions.profileKept || untold, result.messages);
    std::filesystem::path readFrom = file;
    bool keepsCopies = true;
    std::optional<OpenRecovery::Cause> recover;
    std::filesystem::path damagedAt;
    switch (sorted.kind) {
    case Case::InUse: throw StoreInUse(file);
    case Case::NowhereToWrite:
        // The device key shows that a profile was kept here: what became of it is told.
        if (writeNothing)
            result.recovery = OpenRecovery{OpenRecovery::Outcome::NewGameForRun, {}, sorted.copyLeft, {},
                                           sorted.standIn};
        result.backend = InMemoryAfter(result.messages, "prefs: " + sorted.reason);
        return result;
    case Case::New:
        result.messages.push_back({LogLevel::Info, "prefs: no store at " + name + " yet; started a fresh store"});
        break;
    case Case::Whole: break;
    case Case::ReadOnly:
        result.messages.push_back(
            {LogLevel::Error,
             writeNothing ? "prefs: opened " + name + " read-only: nothing is written while the device key cannot be "
                                                      "read, and changes are kept in memory only until the program ends"
                          : "prefs: cannot write " + name + " (" + sorted.reason +
                                "); opened it read-only: the game plays from it, and changes are kept in memory only "
                                "until the program ends"});
        break;
    case Case::Damaged: {
        damagedAt = AsideName(file, FaultName(sorted.fault), Companions);
        NoteBefore(file, {{OpenRecovery::Outcome::StartedAfresh, damagedAt, {}, {}, OpenRecovery::Cause::Damaged}},
                   result.messages);
        std::string error;
        if (!MoveTo(file, damagedAt, Companions, error)) {
            RecoveryNote::Remove(file);
            result.backend = InMemoryAfter(result.messages, "prefs: cannot open " + name + " (" + sorted.reason +
                                                                ") and cannot move it aside (" + error + ")");
            return result;
        }
        result.messages.push_back({LogLevel::Warning, "prefs: cannot open " + name + " (" + sorted.reason +
                                                          "); moved it to " + damagedAt.string()});
        recover = OpenRecovery::Cause::Damaged;
        break;
    }
    case Case::Missing:
        // Missing because a launch stopped after it moved the damaged database aside, or before
        // the copy took its place: it is still the recovery that launch began.
        recover = untold ? untold->recovery.cause : OpenRecovery::Cause::Missing;
        if (untold) damagedAt = untold->recovery.keptAt;
        break;
    case Case::CopyReadOnly: {
        readFrom = LastGoodCopy::PathOf(file);
        std::error_code error;
        const auto stamp = std::filesystem::last_write_time(readFrom, error);
        OpenRecovery recovery{OpenRecovery::Outcome::ReadFromCopy, {}, {}, {}, sorted.standIn};
        if (!error) recovery.copyMade = std::chrono::file_clock::to_sys(stamp);
        result.recovery = recovery;
        result.messages.push_back(
            {LogLevel::Error, "prefs: " + sorted.reason + "; read its last good copy " + readFrom.string() +
                                  (error ? "" : ", made " + LocalTimeText(recovery.copyMade)) +
                                  ", read-only: nothing is written while the device key cannot be read, and "
                                  "changes are kept in memory only until the program ends"});
        break;
    }
    }
    // A database that opens as it is after a recovery that was not told: the recovery was done.
    const bool opensAsItIs = sorted.kind == Case::Whole || sorted.kind == Case::New || sorted.kind == Case::ReadOnly;
    if (opensAsItIs && untold && untold->decided) {
        result.messages.push_back({LogLevel::Warning, "prefs: the launch before was stopped before it told what "
                                                      "became of " + name + "; it is told now"});
        result.recovery = untold->recovery;
    }

    Attempt a = std::move(sorted.attempt);
    if (recover) {
        // One way back for a damaged database and a missing one: its last good copy, else a
        // fresh store. What kept the copy from it is said before what became of the store.
        const bool missing = *recover == OpenRecovery::Cause::Missing;
        const std::string what = missing ? name + " is missing" : name + " could not be opened";
        OpenRecovery recovery{OpenRecovery::Outcome::StartedAfresh, damagedAt, {}, {}, *recover};
        // A copy a stopped launch found unusable and moved aside is not here to be tried again.
        if (sorted.kind == Case::Missing && untold) recovery.copyKeptAt = untold->recovery.copyKeptAt;
        std::optional<Restored> restored;
        if (NameTaken(LastGoodCopy::PathOf(file))) restored = Restore(file, durability, result.messages, recovery);
        if (restored) {
            result.messages.push_back({LogLevel::Warning, "prefs: " + what + "; restored its last good copy, made " +
                                                              LocalTimeText(restored->made)});
            recovery.outcome = OpenRecovery::Outcome::Restored;
            recovery.copyMade = restored->made;
            a = std::move(restored->attempt);
        } else {
            // A copy that failed its checks was moved aside already; one still at its name
            // could not be put in place, and goes aside as a fresh store's earlier profile.
            const bool unusable = !recovery.copyKeptAt.empty();
            std::filesystem::path earlierAt;
            a = StartFresh(file, durability, result.messages, keepsCopies, earlierAt, recovery);
            if (!unusable) recovery.copyKeptAt = earlierAt;
            const char* copyState = unusable                         ? " and its last good copy cannot be used"
                                    : !recovery.copyKeptAt.empty() ? " and its last good copy cannot be put in its place"
                                                                   : " and no last good copy of it was kept";
            result.messages.push_back({LogLevel::Warning, "prefs: " + what + copyState + "; started a fresh store"});
            if (a.failure && a.failure->fault == Fault::Locked) throw StoreInUse(file);
            if (a.failure) {
                result.recovery = recovery;
                result.backend = InMemoryAfter(result.messages, "prefs: cannot create a fresh store at " + name +
                                                                    " (" + a.failure->reason + ")");
                return result;
            }
        }
        result.recovery = recovery;
    } else if (untold && !(opensAsItIs && untold->decided) && !writeNothing && sorted.kind != Case::ReadOnly) {
        // A note of a recovery that never began (the database was sound after all) tells nothing.
        RecoveryNote::Remove(file);
    }

    for (auto& line : a.skipped) result.messages.push_back(std::move(line));
    result.values = std::move(a.values);
    auto* backend = new SqliteBackend(a.db, std::move(a.statements), readFrom);
    backend->keepsCopies_ = keepsCopies;
    if (sorted.kind == Case::ReadOnly || sorted.kind == Case::CopyReadOnly) {
        backend->readOnly_ = true;
        // Only the file (or its log) is read-only when its folder takes writes; the player is told which.
        backend->trouble_ = sorted.logReadOnly                                  ? WriteTrouble::LogReadOnly
                            : access(file.parent_path().c_str(), W_OK) == 0 ? WriteTrouble::FileReadOnly
                                                                              : WriteTrouble::OpenedReadOnly;
    } else if (result.recovery) {
        // Its note goes once the player was told.
        backend->note_ = file;
    }
    result.backend.reset(backend);
    return result;
}

void SqliteBackend::RecoveryTold() {
    if (note_.empty()) return;
    RecoveryNote::Remove(note_);
    note_.clear();
}

SqliteBackend::SqliteBackend(sqlite3* db, std::unique_ptr<SqliteStatements> statements, std::filesystem::path file)
    : db_(db), file_(std::move(file)), statements_(std::move(statements)) {}

SqliteBackend::~SqliteBackend() {
    // The copy reads through the connection: it goes first.
    copy_.reset();
    statements_.reset();
    sqlite3_close_v2(db_);
}

bool SqliteBackend::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

WriteTrouble SqliteBackend::TroubleOfLastError() const {
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    const int system = sqlite3_system_errno(db_);
    if (code == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return WriteTrouble::DiskFull;
    if (code == SQLITE_READONLY || system == EROFS || system == EACCES || system == EPERM)
        return WriteTrouble::ReadOnly;
    // A failed commit does not always keep the system's error: ask the file system whether
    // the file can still be written (a folder remounted read-only cannot).
    sqlite3_vfs* vfs = nullptr;
    int writable = 1;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs &&
        vfs->xAccess(vfs, file_.c_str(), SQLITE_ACCESS_READWRITE, &writable) == SQLITE_OK && !writable)
        return WriteTrouble::ReadOnly;
    return WriteTrouble::Failing;
}

void SqliteBackend::NoteFailure() {
    // A database opened read-only stays so, whatever the error says.
    if (!readOnly_) trouble_ = TroubleOfLastError();
    failure_ = sqlite3_errmsg(db_);
}

void SqliteBackend::Failed(std::string_view key) {
    // Opening read-only said already that nothing is written.
    if (failing_ || readOnly_) return;
    failing_ = true;
    std::string text = "prefs: cannot write ";
    if (key.empty())
        text.append("a change");
    else
        text.append("\"").append(key).append("\"");
    text.append(" to ").append(file_.string()).append(" (").append(failure_);
    text.append("); changes are kept in memory and written when writing works again");
    Log::Error(text);
}

bool SqliteBackend::RunPut(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* put = statements_->put;
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put, 2, static_cast<int>(value.Type()));
    switch (value.Type()) {
    case PrefType::Int: sqlite3_bind_int(put, 3, std::get<int>(value.data)); break;
    case PrefType::Float: sqlite3_bind_double(put, 3, std::get<float>(value.data)); break;
    case PrefType::String: {
        const std::string& text = std::get<std::string>(value.data);
        sqlite3_bind_text(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
    }
    }
    const bool ok = Run(put);
    sqlite3_clear_bindings(put);
    return ok;
}

bool SqliteBackend::Apply(const PrefBatch& batch) {
    SqliteStatements& s = *statements_;
    bool ok = Run(s.begin);
    if (ok && batch.wipe) ok = Run(s.eraseAll);
    for (std::size_t i = 0; ok && i < batch.remove.size(); ++i) {
        const std::string& key = batch.remove[i];
        sqlite3_bind_text(s.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = Run(s.erase);
    }
    sqlite3_clear_bindings(s.erase);
    for (std::size_t i = 0; ok && i < batch.set.size(); ++i) ok = RunPut(batch.set[i].first, batch.set[i].second);
    ok = ok && Run(s.commit);
    if (!ok) {
        // Read before the rollback clears it.
        NoteFailure();
        if (!sqlite3_get_autocommit(db_)) Run(s.rollback);
    }
    return ok;
}

void SqliteBackend::WritePending(std::string_view key) {
    // A connection opened read-only takes nothing, however often it is asked.
    if (readOnly_ || !Apply(pending_.AsBatch())) {
        Failed(key);
        return;
    }
    const int written = pending_.Count();
    Log::Warning("prefs: writing to " + file_.string() + " works again; the " + std::to_string(written) +
                 (written == 1 ? " change kept in memory meanwhile is written"
                               : " changes kept in memory meanwhile are written"));
    pending_.Clear();
    failing_ = false;
    trouble_ = WriteTrouble::None;
}

// While earlier changes wait, each change joins them and they are tried together, so that
// the disk never holds a later change without an earlier one.
void SqliteBackend::Put(std::string_view key, const PrefValue& value) {
    const bool waiting = !pending_.Empty();
    if (!waiting && RunPut(key, value)) return;
    if (!waiting) NoteFailure();
    pending_.Add(key, value);
    if (waiting)
        WritePending(key);
    else
        Failed(key);
}

void SqliteBackend::Write(const PrefBatch& batch) {
    if (batch.Empty()) return;
    std::string_view only;
    if (!batch.wipe && batch.remove.size() + batch.set.size() == 1)
        only = batch.remove.empty() ? batch.set.front().first : batch.remove.front();
    const bool waiting = !pending_.Empty();
    if (!waiting && Apply(batch)) return;
    pending_.Add(batch);
    if (waiting)
        WritePending(only);
    else
        Failed(only);
}

void SqliteBackend::Save() {
    if (!pending_.Empty()) WritePending({});
}

CopyProgress SqliteBackend::StepCopy(int pages) {
    if (!keepsCopies_) return CopyProgress::NotKept;
    if (!copy_) copy_ = std::make_unique<LastGoodCopy>(db_, file_);
    switch (copy_->Step(pages)) {
    case LastGoodCopy::Progress::Running: return CopyProgress::Running;
    case LastGoodCopy::Progress::Done:
        copy_.reset();
        copyFailing_ = false;
        return CopyProgress::Done;
    case LastGoodCopy::Progress::Failed: break;
    }
    if (!copyFailing_) {
        const std::filesystem::path copy = LastGoodCopy::PathOf(file_);
        std::error_code error;
        Log::Warning("prefs: cannot make the last good copy " + copy.string() + " (" + copy_->Failure() + "); " +
                     (std::filesystem::is_regular_file(copy, error) ? "the copy made before stays"
                                                                    : "no copy of the save is kept"));
    }
    copyFailing_ = true;
    copy_.reset();
    return CopyProgress::Failed;
}

}
