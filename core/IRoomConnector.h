#pragma once

#include "engine/net/Types.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// The loading scene's matchmaking, which lives in the online subsystem: the loading scene
// starts it when it starts.
class IRoomConnector {
public:
    virtual ~IRoomConnector() = default;
    virtual void ConnectToPhoton() = 0;
};

// The loading scene's room list panel (online subsystem).
class IRoomListPanel {
public:
    virtual ~IRoomListPanel() = default;
    virtual void UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) = 0;
};

}
