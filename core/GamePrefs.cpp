/*
 * Serves the three stores of the current runtime from one shared in-memory set.
 */
#include "core/GamePrefs.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/Stores.h"

namespace QuillmoorGames::Stallwend {

namespace {

// Kept as a single of the runtime, so two runtimes don't see each other's values.
struct RuntimeStores {
    std::unique_ptr<engine::prefs::Stores> stores = engine::prefs::Stores::InMemory();
};

engine::prefs::Stores& Current() { return *engine::Runtime::Current().Single<RuntimeStores>().stores; }

}

engine::prefs::PlainStore& GamePrefs::Plain() { return Current().Plain(); }
engine::prefs::ArrayStore& GamePrefs::Arrays() { return Current().Arrays(); }
engine::prefs::ProtectedStore& GamePrefs::Protected() { return Current().Protected(); }

}
