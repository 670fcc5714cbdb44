#pragma once

#include "engine/net/Player.h"
#include "engine/net/Types.h"

#include <string>
#include <vector>

namespace engine::net {

// What the realtime service tells the game. Every component of the runtime's scenes that
// implements it gets each callback; every method is empty by default.
class Callbacks {
public:
    virtual ~Callbacks() = default;

    virtual void OnConnected() {}
    // A connection attempt failed; OnDisconnected with the same cause follows.
    virtual void OnConnectFailed(DisconnectCause) {}
    virtual void OnDisconnected(DisconnectCause) {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>&) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const PlayerPtr&) {}
    // The player is already out of the room's list (or marked inactive); its properties
    // are still readable through the pointer.
    virtual void OnPlayerLeftRoom(const PlayerPtr&) {}
    virtual void OnMasterClientSwitched(const PlayerPtr& /*newMaster*/) {}
    virtual void OnPlayerPropertiesUpdate(const PlayerPtr&, const Properties& /*changed*/) {}

protected:
    Callbacks() = default;
};

}
