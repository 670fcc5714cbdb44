#include "core/flow/WentOffline.h"

#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

using engine::net::DisconnectCause;

bool WentOffline::Noting() const { return engine::net::Client::Current().HasConnector(); }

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
