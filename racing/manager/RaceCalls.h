#pragma once

#include "engine/net/Player.h"

#include <string_view>

namespace engine::net {
class NetworkView;
}

namespace RacingScripts {

// Checks of the race's remote calls against the sender the server stamped. A call not made
// remotely (a step run here) passes. A refusal is logged with the call's name.
namespace RaceCalls {

// The remote call's sender, none outside a remote call.
engine::net::PlayerPtr Sender();
// Sent by the room's current master client (or not a remote call), without a log line.
bool SentByMaster();
// The same, logging a refusal.
bool FromMaster(std::string_view call);
// Sent by the owner of that view.
bool FromOwner(const engine::net::NetworkView& view, std::string_view call);
// The room's player with that actor number, none when no such player is in the room.
engine::net::PlayerPtr PlayerInRoom(int actorNumber);
// Whether this client is the master client (always in offline mode).
bool IsMaster();
// A lane index in 0..lanes-1.
bool ValidLane(int lane, int lanes, std::string_view what);

}

}
