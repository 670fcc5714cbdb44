#include "core/flow/PrefClearer.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/flow/ProfileReset.h"
#include "core/flow/SaveRecoveryNotice.h"
#include "core/flow/TransDDOL.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

engine::Event<>& PrefClearer::PrefsCleared() { return engine::Runtime::Current().Single<Wiped>().Cleared; }

void PrefClearer::ClearPlayerPrefs() {
    ProfileReset::EmptyStores(runtime());
    // The boot wipes only a first run left unfinished: the next loading screen says why it starts again.
    SaveRecoveryNotice::NoteProfileRestarted(runtime());
    PrefsCleared().Raise();
    if (auto* router = TransDDOL::Instance())
        router->LoadSceneDirect(BOOT_SCENE);
    else
        engine::Log::Error("boot: the stores were wiped but there is no scene router to restart the boot scene");
}

}
