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
// from the model anyway.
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

        void Write(const void* data, std::size_t size, std::size_t offset);
        void Truncate(std::size_t size);
        void Sync();
        void WriteBack(std::size_t sector);
        void MarkDirty(std::size_t sector);
    };
    static constexpr std::size_t SectorSize = 512;

    sqlite3_vfs* Real() const { return real_; }
    Disk& Track(const std::string& name, const std::string& contents);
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
};

}
