/*
 * Tells receivers of remote calls who is calling and caps how many calls each sender gets per day.
 * The sender comes from the network client's current call, so these checks work only while that
 * call is running.
 */
#include "online/common/PeerCalls.h"

#include "core/time/TimeProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

#include <string>

namespace QuillmoorGames::Stallwend {

engine::net::PlayerPtr PeerCalls::Sender(engine::Runtime& runtime, std::string_view method) {
    const auto* client = runtime.FindSingle<engine::net::Client>();
    const engine::net::RpcInfo* call = client ? client->CurrentCall() : nullptr;
    if (call && call->sender) return call->sender;
    engine::Log::Warning(std::string(method) + " outside a remote call ignored");
    return nullptr;
}

engine::net::PlayerPtr PeerCalls::OtherPlayerSending(engine::Runtime& runtime, std::string_view method) {
    engine::net::PlayerPtr sender = Sender(runtime, method);
    if (!sender) return nullptr;
    // Single is fine here: Sender returns a player only after finding the client.
    const auto room = runtime.Single<engine::net::Client>().CurrentRoom();
    if (!sender->IsLocal() && room && room->GetPlayer(sender->ActorNumber())) return sender;
    engine::Log::Warning(std::string(method) + " from player " + std::to_string(sender->ActorNumber()) +
                         (sender->IsLocal() ? ", this player itself," : ", who is not in the room,") + " ignored");
    return nullptr;
}

// A new sender starts at 0. With a limit of 10, the tenth call finds 9 and passes, the eleventh
// finds 10 and is refused. A change of date clears all counts.
bool PeerDailyAllowance::Take(const engine::net::Player& sender) {
    const engine::DateTime today = TimeProvider::Now().Date();
    if (today != day) {
        day = today;
        taken.clear();
    }
    int& count = taken[sender.NickName()];
    if (count >= perDay) return false;
    ++count;
    return true;
}

}
