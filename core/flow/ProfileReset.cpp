#include "core/flow/ProfileReset.h"

#include "core/flow/PrefClearer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

ProfileReset::ProfileReset(engine::Runtime& runtime) : runtime_(runtime) {
    engine::Runtime::Scope scope(runtime_);
    cleared_ = PrefClearer::PrefsCleared().Subscribe([this] { DropMirrors(); });
}

void ProfileReset::Run() {
    engine::Runtime::Scope scope(runtime_);
    runtime_.GetProtectedPrefs().DeleteAll();
    runtime_.GetPrefs().DeleteAll();
    PrefClearer::PrefsCleared().Raise();
}

void ProfileReset::DropMirrors() {
    // A copy: a mirror rebuilt during the wipe registers itself again.
    const auto droppers = droppers_;
    for (const auto& [type, drop] : droppers) drop(runtime_);
    Wiped.Raise();
    engine::Log::Info("Profile wiped: the stores and their process-wide mirrors");
}

}
