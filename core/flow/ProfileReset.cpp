#include "core/flow/ProfileReset.h"

#include "core/flow/PrefClearer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

ProfileReset::ProfileReset(engine::Runtime& runtime) : runtime(runtime) {
    engine::Runtime::Scope scope(runtime);
    cleared = PrefClearer::PrefsCleared().Subscribe([this] { DropMirrors(); });
}

void ProfileReset::Run() {
    engine::Runtime::Scope scope(runtime);
    runtime.GetProtectedPrefs().DeleteAll();
    runtime.GetPrefs().DeleteAll();
    PrefClearer::PrefsCleared().Raise();
}

void ProfileReset::DropMirrors() {
    // A copy: a mirror rebuilt during the wipe registers itself again.
    const auto dropping = droppers;
    for (const auto& [type, drop] : dropping) drop(runtime);
    Wiped.Raise();
    engine::Log::Info("Profile wiped: the stores and their process-wide mirrors");
}

}
