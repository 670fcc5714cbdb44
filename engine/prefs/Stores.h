#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/OpenRecovery.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/StoreInUse.h"
#include "engine/prefs/WriteTrouble.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine::prefs {

struct StoreOptions {
    Durability durability = Durability::KilledProcess;
    // Seconds of play between two last good copies; a copy is made only when something
    // changed since the one before.
    double copyInterval = 180.0;
    // Pages of the database copied between two frames: well under a millisecond's work.
    int copyPagesPerStep = 64;
};

// The three stores of one game process, all over one plain store. A runtime owns one.
class Stores {
public:
    // Memory only, with a random device key of its own.
    static std::unique_ptr<Stores> InMemory();
    // The durable stores in dataDir (prefs.sqlite and device.key). Throws StoreInUse when
    // another process holds the database; otherwise never fails: what went wrong is in
    // OpenMessages() and the log, and the stores still work. A database that cannot be read,
    // or is missing, gives way to its last good copy (prefs.sqlite.bak) when that copy is
    // whole; else a fresh store starts. One that can be read but not written is opened
    // read-only (Trouble() says so). The device key vouches for the protected values only: a
    // lost one resets them and nothing else (the loss is noted before the new key is made, and
    // told until RecoveryTold(), so that a launch stopped on the way leaves it to the next), and
    // one that cannot be read is never replaced: the save is then read as it stands and nothing
    // is written (Trouble() is KeyUnreadable). A run that cannot write its save makes no key
    // file either: the key of a lost one is kept in memory for the run.
    static std::unique_ptr<Stores> Open(const std::filesystem::path& dataDir, StoreOptions options = {});

    Stores(std::unique_ptr<PlainStore> plain, DeviceKey key, std::vector<LogLine> messages = {},
           StoreOptions options = {});
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    PlainStore& Plain() { return *plain_; }
    ArrayStore& Arrays() { return arrays_; }
    ProtectedStore& Protected() { return protected_; }
    const PlainStore& Plain() const { return *plain_; }
    const ArrayStore& Arrays() const { return arrays_; }
    const ProtectedStore& Protected() const { return protected_; }

    // Every key of the three stores, sorted by key: protected values decoded, arrays
    // as their elements, and the rest of the plain keys as they are.
    std::vector<PrefEntry> List() const;

    // What opening the stores found (a first run, a database or key moved aside, protected
    // values that cannot be verified), oldest first.
    const std::vector<LogLine>& OpenMessages() const { return messages_; }
    // What became of a database that could not be read or was missing at open, and whether
    // the protected values held were reset (at this open, or at one stopped before it told
    // so), until the player was told.
    const std::optional<OpenRecovery>& Recovery() const { return recovery_; }
    ProtectedStore::Reset ProtectedValuesReset() const { return protectedReset_; }
    // The device key's file; empty for stores in memory.
    const std::filesystem::path& KeyPath() const { return keyFile_; }
    // The player was told of both: they are not told again, in this run or a later one.
    void RecoveryTold();
    // What keeps the latest changes from the disk; they wait in memory meanwhile.
    WriteTrouble Trouble() const;
    // Whether the last good copy is no longer renewed (the last try to make one failed): a
    // damaged save could then only be restored to that older copy, or to none.
    bool CopyNotRenewed() const { return copyFailing_; }
    // How many changes are not on the disk: once the game ended, those it could not save.
    int UnsavedChanges() const { return plain_->UnsavedChanges(); }

    // Called by the runtime after every frame with its play time: keeps the last good copy,
    // a step of pages a frame, starting one after the open and then at most every
    // copyInterval seconds of play when something changed.
    void BetweenFrames(double playSeconds);
    // When the game ends: tries once more to write what waits in memory (UnsavedChanges()
    // then says what could not be) and finishes a copy of what changed.
    void GameEnds();
    bool CopyRunning() const { return copyRunning_; }

private:
    void StepCopy(int pages);

    std::unique_ptr<PlainStore> plain_;
    ArrayStore arrays_;
    // Before the protected store, which is handed the key.
    std::filesystem::path keyFile_;
    ProtectedStore protected_;
    std::vector<LogLine> messages_;
    std::optional<OpenRecovery> recovery_;
    ProtectedStore::Reset protectedReset_;
    StoreOptions options_;
    // When the last copy began, in play seconds; none before the first.
    std::optional<double> copyStarted_;
    // The plain store's revision that the last finished copy holds.
    std::optional<std::uint64_t> copiedRevision_;
    bool copyRunning_ = false;
    bool copyFailing_ = false;
    // The device key cannot be read: nothing is written in this run.
    bool keyUnreadable_ = false;
    // The device key whose note of its loss goes once the player was told; empty when none is kept.
    std::filesystem::path keyNote_;
};

}
