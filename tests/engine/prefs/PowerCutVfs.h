#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace engine::prefs::testing {

// An SQLite file system over the real one that keeps, beside every file written through
// it, what the disk holds: a write reaches the disk when its file is synced, or when the
// simulated operating system writes one of its dirty sectors back on its own, in any
// order. A power cut throws away every other write; RestoreDisk then leaves the real files
// as the disk held them, for the store to be reopened after the "reboot".
//
// While it lives it is SQLite's default file system, so the store under test opens
// through it unchanged. Syncs never reach the real disk: the real files are rewritten
// from the model anyway. A file renamed outside SQLite takes its disk along (a rename is
// on the disk at once; its data only as far as it was synced).
//
// It can also stand for a disk that refuses writes (full, or turned read-only) until told
// to take them again.
class PowerCutVfs {
public:
    // writebackRate: the chance, at each write, that one dirty sector reaches the disk.
    PowerCutVfs(unsigned seed, double writebackRate);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Cuts the power when `operations` more writes, truncations, syncs and deletes have
    // been made: that one and every later one fails.
    void CutAfter(std::uint64_t operations);
    void CutNow() { cut_ = true; }
    bool Cut() const { return cut_; }
    // Writes, truncations, syncs and deletes so far.
    std::uint64_t Operations() const { return operations_; }
    // From now on every write, truncation and sync fails with `sqliteError`, and the
    // system's error reads as `systemError` (a full disk: SQLITE_FULL and ENOSPC; a
    // read-only one: SQLITE_IOERR_WRITE and EROFS), until AcceptWrites.
    void RefuseWrites(int sqliteError, int systemError);
    void AcceptWrites() { refusal_ = 0; }
    int Refusal() const { return refusal_; }
    int SystemError() const { return systemError_; }
    // Called after every sync of a write-ahead log.
    std::function<void()> onLogSync;

    // Makes every real file written through this file system what the disk holds.
    void RestoreDisk() const;

    // For the SQLite callbacks.
    struct Disk {
        std::string cache;   // what reads see: the real file
        std::string durable; // what survives a power cut
        std::vector<std::size_t> dirty;
        std::vector<bool> isDirty;
        bool log = false;
        std::string name;
        unsigned long inode = 0;

        void Write(const void* data, std::size_t size, std::size_t offset);
        void Truncate(std::size_t size);
        void Sync();
        void WriteBack(std::size_t sector);
        void MarkDirty(std::size_t sector);
    };
    static constexpr std::size_t SectorSize = 512;

    sqlite3_vfs* Real() const { return real_; }
    Disk& Track(const std::string& name, const std::string& contents, unsigned long inode);
    void Forget(const std::string& name) { disks_.erase(name); }
    // Counts one operation; false when the power is (now) off.
    bool Step();
    void MaybeWriteBack();

private:
    sqlite3_vfs* real_;
    sqlite3_vfs* vfs_;
    std::mt19937 random_;
    std::bernoulli_distribution writeback_;
    std::map<std::string, Disk> disks_;
    std::uint64_t operations_ = 0;
    std::uint64_t cutAt_ = UINT64_MAX;
    bool cut_ = false;
    int refusal_ = 0;
    int systemError_ = 0;
    // Disks of files replaced under their name since, kept for the name they went to.
    std::vector<Disk> replaced_;
};

}
