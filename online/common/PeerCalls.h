#pragma once

#include "engine/net/Player.h"
#include "engine/text/DateTime.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// Who sent the remote call being run, as the server stamped it. Receivers never take a
// sender named in a call's arguments.
class PeerCalls {
public:
    // The stamped sender of the call being run; none (with a log line naming the method)
    // outside a remote call.
    static engine::net::PlayerPtr Sender(engine::Runtime& runtime, std::string_view method);
    // The sender when it is another player still in the room; none, with a log line, for
    // the local player, a leaver or no call at all.
    static engine::net::PlayerPtr OtherPlayerSending(engine::Runtime& runtime, std::string_view method);
};

// How many calls of one kind a device takes from each other player per day of the game
// clock: what one peer can make this device count or show stays bounded. A sender is counted
// by its player name, which it keeps across rooms and launches; its actor number is only its
// seat in the current room, and a player who leaves and comes back takes a new one.
class PeerDailyAllowance {
public:
    explicit PeerDailyAllowance(int perDay) : perDay(perDay) {}
    // True, and counted, while this sender has calls left today.
    bool Take(const engine::net::Player& sender);

private:
    int perDay;
    engine::DateTime day;
    std::map<std::string, int, std::less<>> taken;
};

}
