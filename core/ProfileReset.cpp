/*
 * Wipes the stores first, then the mirrors, and only then raises Wiped, so listeners that reload
 * don't read the old profile.
 */
#include "core/ProfileReset.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

void ProfileReset::Run() {
    // Makes runtime_ current for droppers and listeners that look it up through
    // Runtime::Current().
    engine::Runtime::Scope scope(runtime_);
    runtime_.GetProtectedPrefs().DeleteAll();
    runtime_.GetPrefs().DeleteAll();
    // A copy: a mirror rebuilt during the wipe registers itself again.
    const auto droppers = droppers_;
    for (const auto& [type, drop] : droppers) drop(runtime_);
    Wiped.Raise();
    runtime_.GetArrayPrefs().SetBool(TUTORIAL_ENABLED_KEY, true);
    engine::Log::Info("Profile wiped");
}

}
