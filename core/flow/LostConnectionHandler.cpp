#include "core/flow/LostConnectionHandler.h"

#include "core/flow/TransDDOL.h"
#include "core/flow/UnfinishedRace.h"
#include "core/flow/WentOffline.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

using engine::net::DisconnectCause;

bool LostConnectionHandler::CauseAllowsRejoin(DisconnectCause cause) {
    return cause != DisconnectCause::MaxUsersReached && cause != DisconnectCause::DisconnectByServerLogic &&
           cause != DisconnectCause::ClientDisconnect;
}

void LostConnectionHandler::OnConnectFailed(DisconnectCause cause) {
    // Only a rejoin attempt connects from inside a play scene. The disconnection reported right
    // after it belongs to the same failure. The game goes offline for the loss the rejoin could not
    // mend, not for the rejoin's failed connect (a lost server no longer answers it), unless the
    // server is back and full.
    failureReported = true;
    rejoin = false;
    if (cause == DisconnectCause::MaxUsersReached) runtime().Single<WentOffline>().NoteConnectFailed(cause);
    SwitchToOffline();
}

void LostConnectionHandler::OnDisconnected(DisconnectCause cause) {
    if (failureReported) {
        failureReported = false;
        return;
    }
    // The service reports the cause with the disconnection itself.
    rejoin = CauseAllowsRejoin(cause);
    // The loss that began it: a disconnection of the client's own (a rejoin given up) follows it.
    if (cause != DisconnectCause::ClientDisconnect) lostCause = cause;
    HandleDisconnect();
}

void LostConnectionHandler::HandleDisconnect() {
    if (rejoin && rejoinAttempts < MAX_REJOIN_ATTEMPTS) {
        ++rejoinAttempts;
        if (engine::net::Client::Current().ReconnectAndRejoin()) return;
        engine::Log::Warning("lost connection: the service refused to start a rejoin");
    }
    SwitchToOffline();
}

void LostConnectionHandler::OnJoinedRoom() {
    rejoinAttempts = 0;
    lostCause = DisconnectCause::None;
}

void LostConnectionHandler::OnJoinRoomFailed(int, const std::string&) {
    if (rejoinAttempts < MAX_REJOIN_ATTEMPTS)
        HandleDisconnect();
    else
        SwitchToOffline();
}

void LostConnectionHandler::SwitchToOffline() {
    auto* router = TransDDOL::Instance();
    if (!router) return;
    // The next scene tells the player why it plays offline (nothing, for the client's own leave).
    auto& wentOffline = runtime().Single<WentOffline>();
    wentOffline.NoteLost(lostCause);
    if (engine::SceneManager::Current().GetActiveScene().name == TransDDOL::MAIN_SCENE) {
        router->LoadMainSceneOffline();
        return;
    }
    // The race cannot go on without its room: what its start took comes back, and the offline
    // race that follows says so, and whether the loss came as it ran or at its countdown.
    if (auto* race = FindObjectOfType<UnfinishedRace>()) {
        const bool begun = race->RaceBegun();
        if (const int energy = race->GiveBackEnergy(); energy > 0) wentOffline.NoteEnergyGivenBack(energy, begun);
    }
    router->LoadRaceOfflineScene();
}

}
