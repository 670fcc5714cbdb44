#pragma once

#include "core/flow/RoomConnector.h"
#include "core/flow/RoomType.h"

#include "engine/core/Behaviour.h"
#include "engine/net/Callbacks.h"

#include <set>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

class Trans;
class TransDDOL;

// The loading scene's matchmaking: connects (or goes offline), then rejoins the previous
// room, joins a random room of the target's type, offers the list, creates a named room or a
// private one-player room, as the router asked. When a room is joined it pauses incoming
// messages and hands back to the loading scene.
//
// Rooms that refused a join during this loading scene are not tried again, a solo request
// never joins a shared room, and a creation that keeps failing ends offline in a local room.
class PhotonConnector : public engine::Behaviour, public RoomConnector, public engine::net::Callbacks {
public:
    static constexpr const char* gameVersion = "1.0";
    static constexpr int MAX_PLAYERS_PER_MAIN_ROOM = 12;
    static constexpr int MAX_PLAYERS_PER_RACE_ROOM = 5;
    static constexpr double RANDOM_JOIN_DELAY = 2.0;
    static constexpr int MAX_CREATE_ATTEMPTS = 3;

    void ConnectToPhoton() override;
    void ShowListOrJoinRoom();
    void CreateRoom();
    void CreateRoom(const std::string& displayName);
    void CreateRoomWithFullName(const std::string& fullName);
    void CreateSoloRoom();
    void JoinPreviousOrRandomRoom();
    void JoinRandomRoom(RoomType roomType);
    // A pick from the room list.
    void JoinRoom(const std::string& roomName);

    static bool RandomRoomJoinFilter(const engine::net::RoomInfo& room, RoomType roomType);
    static bool DisplayRoomFilter(const engine::net::RoomInfo& room, RoomType roomType);

    void Awake() override;

    void OnConnected() override;
    void OnJoinedLobby() override;
    void OnConnectFailed(engine::net::DisconnectCause cause) override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnRoomListUpdate(const std::vector<engine::net::RoomInfo>& rooms) override;

private:
    engine::Routine JoinRandomRoomAfterDelay(double delay);
    void GoOffline();
    void HandleRoomList(const std::vector<engine::net::RoomInfo>& rooms);
    bool Busy() const;
    RoomType TypeToJoin() const;
    bool SoloWanted() const;
    bool ListWanted() const;

    Trans* trans = nullptr;
    std::set<std::string> refusedRooms;
    std::string lastJoinAttempt;
    int createAttempts = 0;
    bool joined = false;
    bool awaitingLobbyList = false;
    bool randomJoinPending = false;
};

}
