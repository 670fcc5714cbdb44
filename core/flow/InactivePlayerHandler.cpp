#include "core/flow/InactivePlayerHandler.h"

#include "core/flow/ProfileMode.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/flow/KeepOpenSource.h"
#include "core/flow/InactivityTimer.h"
#include "core/flow/Init.h"
#include "core/flow/TransDDOL.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

bool InactivePlayerHandler::FirstRunOver() const {
    return ProfileModeKey::Read(runtime().GetPrefs()) == ProfileMode::Game;
}

void InactivePlayerHandler::Awake() {
    // The handler follows every scene load, so it lives across them; the copy that a later
    // visit to the boot scene brings along removes itself.
    engine::KeptInstance<InactivePlayerHandler>::Claim(*this);
}

void InactivePlayerHandler::Start() {
    inactivityTimer = GetComponent<InactivityTimer>();
    if (inactivityTimer) {
        Listen(inactivityTimer->PlayerInactive, &InactivePlayerHandler::OnPlayerInactive);
        inactivityTimer->StartTimer(true);
    }
    Listen(engine::SceneManager::Current().sceneLoaded, &InactivePlayerHandler::OnSceneLoaded);
}

void InactivePlayerHandler::OnPlayerInactive() {
    // The limit frees the online room an idle player holds; a player already offline holds none,
    // and a reload would only take away what the screen shows (the notice of this very drop).
    if (!FirstRunOver() || engine::net::Client::Current().OfflineMode()) return;
    auto* router = TransDDOL::Instance();
    if (router && router->LoadMainSceneOffline()) dropUntold = true;
}

void InactivePlayerHandler::OnSceneLoaded(engine::Scene& scene) {
    mainSceneSubscriptions.clear();
    if (scene.name != MAIN_SCENE) return;
    engine::Ref<InactivePlayerHandler> self(this);
    for (auto* source : FindObjectsOfType<KeepOpenSource>()) {
        mainSceneSubscriptions.push_back(source->KeepOpenStarted().Subscribe([self] {
            if (self) self->KeepOpen();
        }));
        mainSceneSubscriptions.push_back(source->KeepOpenEnded().Subscribe([self] {
            if (self) self->CloseTimer();
        }));
    }
}

void InactivePlayerHandler::SetKeepOpen(bool open) {
    keepOpen = open;
    if (!inactivityTimer) return;
    if (open)
        inactivityTimer->StopTimer();
    else
        inactivityTimer->StartTimer(true);
}

void InactivePlayerHandler::KeepOpen() {
    // A hold that begins again cancels the release still waiting from the last one.
    if (pendingClose) StopCoroutine(pendingClose);
    pendingClose = {};
    SetKeepOpen(true);
}

void InactivePlayerHandler::CloseTimer() {
    if (pendingClose) StopCoroutine(pendingClose);
    pendingClose = StartCoroutine(CloseAfterDelay());
}

engine::Routine InactivePlayerHandler::CloseAfterDelay() {
    co_await engine::WaitForSecondsRealtime{CLOSE_DELAY};
    pendingClose = {};
    SetKeepOpen(false);
}

void InactivePlayerHandler::OnApplicationPause(bool paused) {
    if (!paused || keepOpen || engine::net::Client::Current().OfflineMode() || !FirstRunOver()) return;
    if (auto* router = TransDDOL::Instance()) router->LoadSceneDirect(BOOT_SCENE);
}

}
