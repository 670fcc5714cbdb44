#pragma once

#include "engine/net/Types.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// The loading scene's room list panel (online subsystem).
class IRoomListPanel {
public:
    virtual ~IRoomListPanel() = default;
    virtual void UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) = 0;
};

}
