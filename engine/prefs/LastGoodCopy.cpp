/*
 * Copies an open SQLite database into a temporary file some pages per call, then checks, syncs and
 * renames that file over the previous copy. Step drives it all: the first call opens the temporary
 * file through Begin, later ones move pages, and the call that moves the last page runs Finish. A
 * non-null copy_ means a temporary file is still open and unfinished, which is what Abandon goes
 * by after a failure and on destruction. progress_ leaves Running once, for Done or Failed, and
 * then stays there.
 */
#include "engine/prefs/LastGoodCopy.h"

#include "engine/prefs/FileSync.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::prefs {

void LastGoodCopy::Discard(const std::filesystem::path& file) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return;
    for (const char* suffix : {"", "-wal", "-journal", "-shm"})
        vfs->xDelete(vfs, (file.string() + suffix).c_str(), 0);
}

LastGoodCopy::LastGoodCopy(sqlite3* source, std::filesystem::path file)
    : source_(source), file_(std::move(file)), temporary_(file_.string() + TemporarySuffix) {}

LastGoodCopy::~LastGoodCopy() { Abandon(); }

void LastGoodCopy::Abandon() {
    // Read before copy_ is cleared. After a finished copy it is already null, so nothing is
    // discarded.
    const bool unfinished = copy_ != nullptr;
    // The backup ends before its destination closes: sqlite3_close_v2 would otherwise keep the
    // connection alive until the backup is finished, and the file would be deleted while still
    // open.
    if (backup_) sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    sqlite3_close_v2(copy_);
    copy_ = nullptr;
    if (unfinished) Discard(temporary_);
}

LastGoodCopy::Progress LastGoodCopy::Fail(std::string reason) {
    // Callers build the reason from copy_'s error text, so it has to be a string of its own before
    // Abandon closes that connection.
    failure_ = std::move(reason);
    Abandon();
    return progress_ = Progress::Failed;
}

LastGoodCopy::Progress LastGoodCopy::Begin() {
    // What an earlier copy cut short left; a log left beside it would be read into this one.
    Discard(temporary_);
    // SQLite hands back a connection even when opening fails, so the message can be read from it
    // and Fail closes it.
    if (sqlite3_open_v2(temporary_.c_str(), &copy_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return Fail("cannot make " + temporary_.string() + ": " + sqlite3_errmsg(copy_));
    // No journal and no syncs while the pages go in: the file counts only once it is
    // synced and renamed, which Finish does.
    if (sqlite3_exec(copy_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return Fail(std::string("cannot set up ") + temporary_.string() + ": " + sqlite3_errmsg(copy_));
    // SQLite leaves an error of this call in the destination connection, hence the message from
    // copy_.
    backup_ = sqlite3_backup_init(copy_, "main", source_, "main");
    if (!backup_) return Fail("cannot start the copy: " + std::string(sqlite3_errmsg(copy_)));
    return Progress::Running;
}

LastGoodCopy::Progress LastGoodCopy::Step(int pages) {
    if (progress_ != Progress::Running) return progress_;
    if (!copy_ && Begin() == Progress::Failed) return progress_;
    const int rc = sqlite3_backup_step(backup_, pages > 0 ? pages : -1);
    // Busy or locked is no failure: the backup keeps its place and the next call tries again, so
    // even a call for every page can return Running.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return Progress::Running;
    if (rc != SQLITE_DONE) return Fail(std::string("copying failed: ") + sqlite3_errstr(rc));
    return Finish();
}

LastGoodCopy::Progress LastGoodCopy::Finish() {
    const int rc = sqlite3_backup_finish(backup_);
    // The handle is gone whatever the result; cleared here, it is not finished again by Abandon.
    backup_ = nullptr;
    if (rc != SQLITE_OK) return Fail(std::string("copying failed: ") + sqlite3_errstr(rc));

    sqlite3_stmt* check = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(copy_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        // A sound database gives the single row "ok"; otherwise the first row names a fault. It is
        // copied because the text lasts only until the statement is finalized.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    } else {
        verdict = sqlite3_errmsg(copy_);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") return Fail("the copy does not pass its check: " + verdict);

    sqlite3_file* written = nullptr;
    if (sqlite3_file_control(copy_, "main", SQLITE_FCNTL_FILE_POINTER, &written) != SQLITE_OK || !written ||
        !written->pMethods)
        return Fail("cannot reach " + temporary_.string() + " to sync it");
    // Called on the file directly, because synchronous=OFF keeps SQLite from syncing by itself.
    if (const int synced = written->pMethods->xSync(written, SQLITE_SYNC_FULL); synced != SQLITE_OK)
        return Fail("cannot sync " + temporary_.string() + ": " + sqlite3_errstr(synced));
    // Closing removes the empty log that reading the copy opened (its pages say it was
    // written in log mode, as the database is).
    sqlite3_close_v2(copy_);
    copy_ = nullptr;

    if (std::rename(temporary_.c_str(), PathOf(file_).c_str()) != 0) {
        // Taken before Discard, whose own file calls may change errno.
        const std::string reason = std::strerror(errno);
        Discard(temporary_);
        return Fail("cannot rename " + temporary_.string() + " to " + PathOf(file_).string() + ": " + reason);
    }
    SyncFolder(file_.parent_path());
    return progress_ = Progress::Done;
}

}
