/*
 * Empties both stores and drops the registered mirrors of them. Run does not call DropMirrors
 * itself: it raises the shared PrefsCleared event, to which the constructor subscribes, so the
 * boot's wipe takes the same path.
 */
#include "core/flow/ProfileReset.h"

#include "core/flow/PrefClearer.h"
#include "core/flow/StartGUICallerScript.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

ProfileReset::ProfileReset(engine::Runtime& runtime) : runtime(runtime) {
    engine::Runtime::Scope scope(runtime);
    cleared = PrefClearer::PrefsCleared().Subscribe([this] { DropMirrors(); });
}

void ProfileReset::EmptyStores(engine::Runtime& runtime) {
    auto& secure = runtime.GetProtectedPrefs();
    const char* ban = StartGUICallerScript::CUSTOM_NAME_BAN_KEY;
    // Read before DeleteAll, which would take the ban with it; only a value of 1 is written back.
    const bool nameBanned = secure.GetInt(ban, 0) == 1;
    // The array store lives in the plain store and goes with it.
    secure.DeleteAll();
    runtime.GetPrefs().DeleteAll();
    if (nameBanned) secure.SetInt(ban, 1);
}

void ProfileReset::Run() {
    engine::Runtime::Scope scope(runtime);
    EmptyStores(runtime);
    PrefClearer::PrefsCleared().Raise();
}

void ProfileReset::DropMirrors() {
    // A copy: a mirror rebuilt during the wipe registers itself again.
    const auto dropping = droppers;
    // Mirrors go before Wiped is raised, so that its listeners do not reload from old copies.
    for (const auto& [type, drop] : dropping) drop(runtime);
    Wiped.Raise();
    engine::Log::Info("Profile wiped: the stores and their process-wide mirrors");
}

}
