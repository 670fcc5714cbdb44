#include "core/flow/WentOffline.h"

#include "core/flow/ProfileMode.h"

#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

using engine::net::DisconnectCause;

bool WentOffline::Noting() const {
    // The first run (the intro, the profile screen, the tutorial) plays offline by design.
    engine::Runtime& runtime = engine::Runtime::Current();
    return runtime.Single<engine::net::Client>().HasConnector() &&
           ProfileModeKey::Read(runtime.GetPrefs()) == ProfileMode::Game;
}

void WentOffline::NoteConnectFailed(DisconnectCause cause) {
    if (!Noting()) return;
    untold = cause == DisconnectCause::MaxUsersReached ? Cause::ServerFull : Cause::ServerUnreachable;
}

void WentOffline::NoteLost(DisconnectCause cause) {
    // A failed connection is reported with a disconnection after it: what it noted stands.
    if (!Noting() || cause == DisconnectCause::ClientDisconnect || untold != Cause::None) return;
    untold = cause == DisconnectCause::MaxUsersReached ? Cause::ServerFull : Cause::ConnectionLost;
}

}
