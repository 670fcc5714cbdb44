#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/WriteTrouble.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefs {

// Keys to remove and values to set, as one change; with `wipe`, every key goes first.
struct PrefBatch {
    std::vector<std::string> remove;
    std::vector<std::pair<std::string, PrefValue>> set;
    bool wipe = false;

    bool Empty() const { return !wipe && remove.empty() && set.empty(); }
};

// How far the making of a last good copy has come.
enum class CopyProgress { Running = 0, Done = 1, Failed = 2, NotKept = 3 };

// Where the plain store keeps its values. The store reads from its own map; a backend
// only receives the changes, each one complete when the call returns.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    virtual void Put(std::string_view key, const PrefValue& value) = 0;
    // Applies the wipe, the removals, then the values, as one change: a kill or a power cut
    // leaves either all or none of it.
    virtual void Write(const PrefBatch& batch) = 0;
    virtual void Save() = 0;
    // For messages: the file the values live in, or "memory".
    virtual std::string Where() const = 0;
    // Whether the values outlive the process.
    virtual bool Durable() const = 0;
    // What keeps the latest changes from the disk; they wait in memory meanwhile.
    virtual WriteTrouble Trouble() const { return WriteTrouble::None; }
    // How many values the disk does not hold as last changed (a wipe counts as one).
    virtual int UnsavedChanges() const { return 0; }
    // Makes the last good copy of the values, `pages` pages a call (0: all at once): the
    // first call starts a copy, each later one goes on with it until it is done or failed.
    virtual CopyProgress StepCopy(int) { return CopyProgress::NotKept; }
    // The player was told what became of the values at the open (Recovery()): nothing of it
    // is kept to be told again.
    virtual void RecoveryTold() {}
};

}
