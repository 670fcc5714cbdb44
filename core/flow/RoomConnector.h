#pragma once

namespace QuillmoorGames::Stallwend {

// The loading scene's matchmaking, which lives in the online subsystem: the loading scene
// starts it when it starts.
class RoomConnector {
public:
    virtual ~RoomConnector() = default;
    virtual void ConnectToPhoton() = 0;
};

}
