#pragma once

#include "engine/net/Types.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// The loading scene's room list panel (online subsystem).
class RoomListPanel {
public:
    virtual ~RoomListPanel() = default;
    virtual void UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) = 0;
};

}
