#pragma once

#include "engine/net/Player.h"
#include "engine/net/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

// The room this client is in, as it knows it: its players by actor number (inactive ones
// included) and its flags. Change it through the Client.
class Room {
public:
    const std::string& Name() const { return name_; }
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    int MaxPlayers() const { return options_.maxPlayers; }
    bool IsOpen() const { return options_.isOpen; }
    bool IsVisible() const { return options_.isVisible; }
    double PlayerTtl() const { return options_.playerTtl; }
    bool IsOffline() const { return offline_; }

    // In actor number order.
    std::vector<PlayerPtr> Players() const;
    PlayerPtr GetPlayer(int actorNumber) const;
    // The lowest actor number among the active players; none while all are inactive.
    PlayerPtr MasterClient() const;
    RoomInfo Info() const { return {name_, PlayerCount(), options_.maxPlayers, options_.isOpen, options_.isVisible}; }

private:
    friend class Client;
    std::string name_;
    RoomOptions options_;
    bool offline_ = false;
    std::map<int, std::shared_ptr<Player>> players_;
};

using RoomPtr = std::shared_ptr<const Room>;

}
