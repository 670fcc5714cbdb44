#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/Callbacks.h"

namespace QuillmoorGames::Stallwend {

// Tells the main scene's menu when another player enters or leaves the room.
class PlayerRoomActivityMonitor : public engine::Behaviour, public engine::net::Callbacks {
public:
    engine::Event<> RoomCountChanged;

    void OnPlayerEnteredRoom(const engine::net::PlayerPtr&) override { RoomCountChanged.Raise(); }
    void OnPlayerLeftRoom(const engine::net::PlayerPtr&) override { RoomCountChanged.Raise(); }
};

}
