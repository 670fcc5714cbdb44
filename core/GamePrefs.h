#pragma once

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

// The current runtime's three stores. Until the runtime carries its own stores, this holds
// an in-memory set per runtime; every game component reaches the stores only through here.
struct GamePrefs {
    static engine::prefs::PlainStore& Plain();
    static engine::prefs::ArrayStore& Arrays();
    static engine::prefs::ProtectedStore& Protected();
};

}
