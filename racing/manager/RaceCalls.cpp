/*
 * Decides whether a race call may act, by comparing the actor number of its stamped sender with
 * the master client's or the view owner's. Code run directly has no current call and passes, so
 * the same method serves both remote and local use. Lookups tolerate an absent runtime or client.
 */
#include "racing/manager/RaceCalls.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <string>

namespace RacingScripts::RaceCalls {

namespace {
// Null without a runtime or client; the sender checks then find no remote call and let the step
// run.
engine::net::Client* ClientOrNull() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->FindSingle<engine::net::Client>() : nullptr;
}
std::string Who(const engine::net::PlayerPtr& sender) {
    return sender ? "player " + std::to_string(sender->ActorNumber()) : "an unknown sender";
}
}

engine::net::PlayerPtr Sender() {
    engine::net::Client* client = ClientOrNull();
    const engine::net::RpcInfo* call = client ? client->CurrentCall() : nullptr;
    return call ? call->sender : nullptr;
}

bool SentByMaster() {
    engine::net::Client* client = ClientOrNull();
    const engine::net::RpcInfo* info = client ? client->CurrentCall() : nullptr;
    if (!info) return true;
    const engine::net::PlayerPtr master = client->MasterClient();
    if (info->sender && master && info->sender->ActorNumber() == master->ActorNumber()) return true;
    // In offline mode the local player stands in for the master, even if no master matched above.
    return info->sender && info->sender->IsLocal() && client->OfflineMode();
}

bool FromMaster(std::string_view call) {
    if (SentByMaster()) return true;
    engine::Log::Warning("race: " + std::string(call) + " from " + Who(Sender()) + ", who is not the master, ignored");
    return false;
}

bool FromOwner(const engine::net::NetworkView& view, std::string_view call) {
    engine::net::Client* client = ClientOrNull();
    const engine::net::RpcInfo* info = client ? client->CurrentCall() : nullptr;
    if (!info) return true;
    if (info->sender && info->sender->ActorNumber() == view.OwnerActorNumber()) return true;
    // Offline, the local player may act for any view, whatever owner number the view carries.
    if (info->sender && info->sender->IsLocal() && client->OfflineMode()) return true;
    engine::Log::Warning("race: " + std::string(call) + " from " + Who(info->sender) +
                         ", who does not own view " + std::to_string(view.viewID()) + ", ignored");
    return false;
}

engine::net::PlayerPtr PlayerInRoom(int actorNumber) {
    engine::net::Client* client = ClientOrNull();
    if (!client || !client->CurrentRoom()) return nullptr;
    engine::net::PlayerPtr player = client->CurrentRoom()->GetPlayer(actorNumber);
    // An inactive player still has an entry in the room but counts as absent.
    if (!player || player->IsInactive()) return nullptr;
    return player;
}

// Without a client this process does the master's steps itself; online, being outside a room means
// not being master.
bool IsMaster() {
    engine::net::Client* client = ClientOrNull();
    if (!client) return true;
    if (client->OfflineMode()) return true;
    return client->InRoom() && client->IsMasterClient();
}

// The upper bound is exclusive: with 4 lanes, 0 to 3 pass, while -1 and 4 are logged and refused.
bool ValidLane(int lane, int lanes, std::string_view what) {
    if (lane >= 0 && lane < lanes) return true;
    engine::Log::Warning("race: " + std::string(what) + " names lane " + std::to_string(lane) + ", which is no lane, ignored");
    return false;
}

}
