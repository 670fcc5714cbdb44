#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/Durability.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/StoreInUse.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine::prefs {

struct StoreOptions {
    Durability durability = Durability::KilledProcess;
};

// The three stores of one game process, all over one plain store. A runtime owns one.
class Stores {
public:
    // Memory only, with a random device key of its own.
    static std::unique_ptr<Stores> InMemory();
    // The durable stores in dataDir (prefs.sqlite and device.key). Throws StoreInUse when
    // another process holds the database; otherwise never fails: what went wrong is in
    // OpenMessages() and the log, and the stores still work.
    static std::unique_ptr<Stores> Open(const std::filesystem::path& dataDir, StoreOptions options = {});

    Stores(std::unique_ptr<PlainStore> plain, DeviceKey key, std::vector<LogLine> messages = {});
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

private:
    std::unique_ptr<PlainStore> plain_;
    ArrayStore arrays_;
    ProtectedStore protected_;
    std::vector<LogLine> messages_;
};

}
