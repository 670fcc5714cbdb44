#pragma once

#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_backup;

namespace engine::prefs {

// One making of the database's last good copy, "<file>.bak", a few pages at a time with
// SQLite's online backup: the pages go to "<file>.bak-new", which is checked, synced and
// only then renamed over the copy before. So the name always holds a whole copy, and a
// copy cut short (a kill, a power cut, a full disk) leaves the previous one as it was.
// Changes made through the source connection while the copy runs reach it too.
class LastGoodCopy {
public:
    static constexpr const char* Suffix = ".bak";
    static constexpr const char* TemporarySuffix = ".bak-new";
    enum class Progress { Running = 0, Done = 1, Failed = 2 };

    static std::filesystem::path PathOf(const std::filesystem::path& file) { return file.string() + Suffix; }
    // Removes a file of SQLite's with what SQLite keeps beside it (its log, journal and
    // shared memory), through SQLite's file system as the store's files are made.
    static void Discard(const std::filesystem::path& file);

    LastGoodCopy(sqlite3* source, std::filesystem::path file);
    // A copy not finished is abandoned: its temporary file goes, the last good copy stays.
    ~LastGoodCopy();
    LastGoodCopy(const LastGoodCopy&) = delete;
    LastGoodCopy& operator=(const LastGoodCopy&) = delete;

    // Copies up to `pages` more pages (every page left when `pages` is 0); after the last
    // one the copy is checked, synced and put in place.
    Progress Step(int pages);
    // Why the copy failed.
    const std::string& Failure() const { return failure_; }

private:
    Progress Begin();
    Progress Finish();
    Progress Fail(std::string reason);
    void Abandon();

    sqlite3* source_;
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    sqlite3* copy_ = nullptr;
    sqlite3_backup* backup_ = nullptr;
    std::string failure_;
    Progress progress_ = Progress::Running;
};

}
