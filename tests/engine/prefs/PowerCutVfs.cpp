/*
 * Puts an SQLite file system in front of the real one and models, for named files, what a disk
 * would still hold after a power cut. SQLite calls the C callbacks here, which find their
 * PowerCutVfs through pAppData or the opened file. Writes, truncations, syncs and deletes first
 * pass Step, which counts them and decides when the power goes; writes then change both the real
 * file and the model's cache. Sync and the random write-back carry bytes from cache to durable,
 * and RestoreDisk puts the durable bytes into the real files at the end.
 */
#include "PowerCutVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace engine::prefs::testing {

namespace {

// SQLite allocates szOsFile bytes for a file and passes them around as sqlite3_file*, so base must
// stay the first member for the cast in Shim to hold. disk points into the owner's map, whose
// entries keep their address while other names come and go.
struct ShimFile {
    sqlite3_file base;
    PowerCutVfs* owner;
    PowerCutVfs::Disk* disk; // null for a file without a name (a temporary one)
    sqlite3_file* real;      // the real file system's file, allocated right after this one
};

// Rounded up to a multiple of 8 so that the real file placed right behind is aligned for its
// pointers: 32 bytes stay 32, 33 would become 40.
constexpr std::size_t ShimSize = (sizeof(ShimFile) + 7) / 8 * 8;

PowerCutVfs* Owner(sqlite3_vfs* vfs) { return static_cast<PowerCutVfs*>(vfs->pAppData); }
ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Shim(file)->real; }

// Closing needs no power and counts no operation, so the real handle is released after a cut too.
// The model outlives the handle: bytes not synced stay dirty.
int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

// The refusal is checked before Step, so a refused write is not counted and cannot bring the cut
// nearer. The model follows the real file just when the real write succeeded.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    ShimFile* shim = Shim(file);
    if (shim->owner->Refusal()) return shim->owner->Refusal();
    if (!shim->owner->Step()) return SQLITE_IOERR_WRITE;
    const int rc = shim->real->pMethods->xWrite(shim->real, data, amount, offset);
    if (rc == SQLITE_OK && shim->disk)
        shim->disk->Write(data, static_cast<std::size_t>(amount), static_cast<std::size_t>(offset));
    // Rolled after the new bytes are in the cache, so a sector written a moment ago can reach the
    // disk before older dirty ones.
    shim->owner->MaybeWriteBack();
    return rc;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    ShimFile* shim = Shim(file);
    if (shim->owner->Refusal()) return shim->owner->Refusal();
    if (!shim->owner->Step()) return SQLITE_IOERR_TRUNCATE;
    const int rc = shim->real->pMethods->xTruncate(shim->real, size);
    if (rc == SQLITE_OK && shim->disk) shim->disk->Truncate(static_cast<std::size_t>(size));
    return rc;
}

// The real file is not synced; for a named file the model's cache becomes durable instead. The
// hook runs after that, so a callback that cuts the power still finds this log sync on the disk.
int Sync(sqlite3_file* file, int) {
    ShimFile* shim = Shim(file);
    if (shim->owner->Refusal()) return shim->owner->Refusal();
    if (!shim->owner->Step()) return SQLITE_IOERR_FSYNC;
    if (shim->disk) {
        shim->disk->Sync();
        if (shim->disk->log && shim->owner->onLogSync) shim->owner->onLogSync();
    }
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }

// Version 2: no memory-mapped reads, so every read and write passes through here.
const sqlite3_io_methods Methods = {2,        Close,       Read,        Write,      Truncate,
                                    Sync,     FileSize,    Lock,        Unlock,     CheckReservedLock,
                                    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                    ShmBarrier, ShmUnmap,   nullptr,     nullptr};

// Reads the real file from its start in one call. An empty file skips the read, and a short read
// throws like any other failure.
std::string ReadWhole(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) throw std::runtime_error("power cut shim: no file size");
    std::string contents(static_cast<std::size_t>(size), '\0');
    if (size > 0 && file->pMethods->xRead(file, contents.data(), static_cast<int>(size), 0) != SQLITE_OK)
        throw std::runtime_error("power cut shim: cannot read a file");
    return contents;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs* owner = Owner(vfs);
    ShimFile* shim = Shim(file);
    // SQLite calls xClose on a file whose methods are set, even when its open failed, so they stay
    // null until everything here has worked.
    shim->base.pMethods = nullptr;
    shim->owner = owner;
    shim->disk = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + ShimSize);
    const int rc = owner->Real()->xOpen(owner->Real(), name, shim->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The real file system leaves its methods set only when it wants its close called.
        if (shim->real->pMethods) shim->real->pMethods->xClose(shim->real);
        return rc;
    }
    // SQLite opens temporary files without a name. They get no model, so their writes count as
    // operations but RestoreDisk leaves them out.
    if (name) {
        struct stat info {};
        if (stat(name, &info) != 0) throw std::runtime_error(std::string("power cut shim: cannot stat ") + name);
        shim->disk = &owner->Track(name, ReadWhole(shim->real), static_cast<unsigned long>(info.st_ino));
    }
    shim->base.pMethods = &Methods;
    return SQLITE_OK;
}

// A refusing disk still deletes; just the power is asked. Forgetting the model makes the deletion
// final at once, since RestoreDisk then has nothing to write for that name.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* owner = Owner(vfs);
    if (!owner->Step()) return SQLITE_IOERR_DELETE;
    const int rc = owner->Real()->xDelete(owner->Real(), name, syncDir);
    if (rc == SQLITE_OK) owner->Forget(name);
    return rc;
}

// AcceptWrites clears the refusal but leaves the system error standing, so both are checked. A
// full disk (ENOSPC) is not answered here and goes to the real file system.
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // A disk turned read-only keeps its files, but none can be written.
    if (flags == SQLITE_ACCESS_READWRITE && Owner(vfs)->SystemError() == EROFS && Owner(vfs)->Refusal()) {
        *out = 0;
        return SQLITE_OK;
    }
    return Owner(vfs)->Real()->xAccess(Owner(vfs)->Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Owner(vfs)->Real()->xFullPathname(Owner(vfs)->Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Owner(vfs)->Real()->xDlOpen(Owner(vfs)->Real(), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { Owner(vfs)->Real()->xDlError(Owner(vfs)->Real(), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Owner(vfs)->Real()->xDlSym(Owner(vfs)->Real(), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Owner(vfs)->Real()->xDlClose(Owner(vfs)->Real(), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs)->Real()->xRandomness(Owner(vfs)->Real(), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return Owner(vfs)->Real()->xSleep(Owner(vfs)->Real(), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs)->Real()->xCurrentTime(Owner(vfs)->Real(), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    if (Owner(vfs)->Refusal()) return Owner(vfs)->SystemError();
    return Owner(vfs)->Real()->xGetLastError(Owner(vfs)->Real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Owner(vfs)->Real()->xCurrentTimeInt64(Owner(vfs)->Real(), out);
}

}

// A sector is listed in dirty once, however often it is written, with isDirty as the quick test
// for it. The random pick in MaybeWriteBack is therefore even over the sectors.
void PowerCutVfs::Disk::MarkDirty(std::size_t sector) {
    if (isDirty.size() <= sector) isDirty.resize(sector + 1, false);
    if (isDirty[sector]) return;
    isDirty[sector] = true;
    dirty.push_back(sector);
}

// Writing 100 bytes at offset 500 grows the cache to at least 600 and marks sectors 0 (500 / 512)
// to 1 (599 / 512). The early return for size 0 keeps offset + size - 1 from wrapping round at
// offset 0.
void PowerCutVfs::Disk::Write(const void* data, std::size_t size, std::size_t offset) {
    if (size == 0) return;
    if (cache.size() < offset + size) cache.resize(offset + size, '\0');
    std::memcpy(cache.data() + offset, data, size);
    for (std::size_t sector = offset / SectorSize; sector <= (offset + size - 1) / SectorSize; ++sector)
        MarkDirty(sector);
}

// A truncation is metadata that the file system keeps at once: the disk loses the tail too.
void PowerCutVfs::Disk::Truncate(std::size_t size) {
    // Dirty sectors past the new end stay listed; WriteBack passes over them.
    cache.resize(size);
    if (durable.size() > size) durable.resize(size);
}

void PowerCutVfs::Disk::Sync() {
    durable = cache;
    dirty.clear();
    isDirty.assign(isDirty.size(), false);
}

// The sector as the cache holds it now; a sector past the end of the file is gone.
void PowerCutVfs::Disk::WriteBack(std::size_t sector) {
    // MaybeWriteBack has already taken the sector off the list, so clearing the flag keeps both in
    // step and lets a later write mark it again.
    isDirty[sector] = false;
    const std::size_t begin = sector * SectorSize;
    if (begin >= cache.size()) return;
    // The last sector may be partial: with a cache of 600 bytes, sector 1 covers 512 to 600, so 88
    // bytes are copied.
    const std::size_t end = std::min(begin + SectorSize, cache.size());
    // A later sector can arrive before the earlier ones, which then read as zeros on the disk
    // until they are written back or synced.
    if (durable.size() < end) durable.resize(end, '\0');
    std::memcpy(durable.data() + begin, cache.data() + begin, end - begin);
}

PowerCutVfs::PowerCutVfs(unsigned seed, double writebackRate)
    : real_(sqlite3_vfs_find(nullptr)), random_(seed), writeback_(writebackRate) {
    if (!real_) throw std::runtime_error("power cut shim: SQLite has no default file system");
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 2;
    // SQLite allocates one block per file, so it must hold the shim and, behind it, the real file
    // system's own structure.
    vfs_->szOsFile = static_cast<int>(ShimSize) + real_->szOsFile;
    vfs_->mxPathname = real_->mxPathname;
    vfs_->zName = "stallwend-power-cut";
    vfs_->pAppData = this;
    vfs_->xOpen = Open;
    vfs_->xDelete = Delete;
    vfs_->xAccess = Access;
    vfs_->xFullPathname = FullPathname;
    vfs_->xDlOpen = DlOpen;
    vfs_->xDlError = DlError;
    vfs_->xDlSym = DlSym;
    vfs_->xDlClose = DlClose;
    vfs_->xRandomness = Randomness;
    vfs_->xSleep = Sleep;
    vfs_->xCurrentTime = CurrentTime;
    vfs_->xGetLastError = GetLastError;
    vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(vfs_, 1) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the structure is freed here.
        delete vfs_;
        throw std::runtime_error("power cut shim: cannot register the file system");
    }
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(vfs_);
    // Unregistering the default makes some other file system the default: put the real one back.
    sqlite3_vfs_register(real_, 1);
    delete vfs_;
}

// With 10 operations made, CutAfter(3) sets the limit to 13: three more pass and the fourth fails.
// CutAfter(0) fails the very next one.
void PowerCutVfs::CutAfter(std::uint64_t operations) { cutAt_ = operations_ + operations; }

void PowerCutVfs::RefuseWrites(int sqliteError, int systemError) {
    refusal_ = sqliteError;
    systemError_ = systemError;
}

// A known name with the same inode returns its model as it stands, with its unsynced state, and
// ignores contents; they matter just for a file seen for the first time under that name.
PowerCutVfs::Disk& PowerCutVfs::Track(const std::string& name, const std::string& contents, unsigned long inode) {
    auto [it, fresh] = disks_.try_emplace(name);
    if (!fresh && it->second.inode != inode) {
        // Another file has the name now (the one before was renamed away or replaced).
        replaced_.push_back(std::move(it->second));
        // A moved-from Disk has no dependable contents, so it is reset before being filled as a
        // new one.
        it->second = Disk{};
        fresh = true;
    }
    if (fresh) {
        it->second.name = name;
        it->second.inode = inode;
        // A file there before the shim saw it is on the disk already.
        it->second.cache = contents;
        it->second.durable = contents;
        it->second.log = name.ends_with("-wal");
    }
    return it->second;
}

// A failed step is not counted, and once the power is off it stays off.
bool PowerCutVfs::Step() {
    if (cut_) return false;
    if (operations_ >= cutAt_) {
        cut_ = true;
        return false;
    }
    ++operations_;
    return true;
}

// Moves at most one sector per call, choosing a file first and then one of its sectors. Files are
// gathered in the map's name order, so one seed repeats the same choices for the same run of
// writes.
void PowerCutVfs::MaybeWriteBack() {
    if (!writeback_(random_)) return;
    std::vector<Disk*> withDirty;
    for (auto& entry : disks_)
        if (!entry.second.dirty.empty()) withDirty.push_back(&entry.second);
    if (withDirty.empty()) return;
    Disk& disk = *withDirty[std::uniform_int_distribution<std::size_t>(0, withDirty.size() - 1)(random_)];
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, disk.dirty.size() - 1)(random_);
    const std::size_t sector = disk.dirty[pick];
    // The last entry takes the place of the picked one; the list needs no order, so nothing has to
    // be shifted.
    disk.dirty[pick] = disk.dirty.back();
    disk.dirty.pop_back();
    disk.WriteBack(sector);
}

namespace {

// Where the file of that inode is now: under its name, else renamed within its folder;
// none when it was removed.
std::optional<std::filesystem::path> WhereNow(const std::string& name, unsigned long inode) {
    // The inode is compared as well as the name, since another file may have taken the name. A
    // folder that cannot be listed counts as nothing found.
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && info.st_ino == inode) return std::filesystem::path(name);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(name).parent_path(), error))
        if (stat(entry.path().c_str(), &info) == 0 && info.st_ino == inode) return entry.path();
    return std::nullopt;
}

void Restore(const PowerCutVfs::Disk& disk) {
    const auto path = WhereNow(disk.name, disk.inode);
    if (!path) return;
    // Truncating the existing file keeps its inode, so the file can be found again by a later
    // restore.
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(disk.durable.data(), static_cast<std::streamsize>(disk.durable.size()));
    if (!out) throw std::runtime_error("power cut shim: cannot restore " + path->string());
}

}

// Works with or without a cut, as it reads just the durable bytes; whatever was not yet on the
// simulated disk is lost from the real files.
void PowerCutVfs::RestoreDisk() const {
    for (const auto& disk : replaced_) Restore(disk);
    for (const auto& entry : disks_) Restore(entry.second);
}

}
