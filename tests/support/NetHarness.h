#pragma once

#include "engine/net/Callbacks.h"
#include "engine/net/Client.h"
#include "engine/net/RoomServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Records every realtime callback as a short line ("JoinedRoom", "Entered:2", "Left:1",
// "Master:2", "Props:2:key", "Disconnected:1042"), so that tests compare whole sequences.
class NetCallLog : public net::Callbacks {
public:
    std::vector<std::string> lines;
    bool Has(const std::string& line) const;
    void Clear() { lines.clear(); }
    // Runs during the player-left callback, for tests that look at the state at that moment.
    std::function<void(const net::PlayerPtr&)> onPlayerLeft;

    void OnConnected() override { lines.push_back("Connected"); }
    void OnConnectFailed(net::DisconnectCause c) override { lines.push_back("ConnectFailed:" + Code(c)); }
    void OnDisconnected(net::DisconnectCause c) override { lines.push_back("Disconnected:" + Code(c)); }
    void OnJoinedLobby() override { lines.push_back("JoinedLobby"); }
    void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;
    void OnCreatedRoom() override { lines.push_back("CreatedRoom"); }
    void OnCreateRoomFailed(int code, const std::string&) override { lines.push_back("CreateFailed:" + std::to_string(code)); }
    void OnJoinedRoom() override { lines.push_back("JoinedRoom"); }
    void OnJoinRoomFailed(int code, const std::string&) override { lines.push_back("JoinFailed:" + std::to_string(code)); }
    void OnJoinRandomFailed(int code, const std::string&) override {
        lines.push_back("JoinRandomFailed:" + std::to_string(code));
    }
    void OnLeftRoom() override { lines.push_back("LeftRoom"); }
    void OnPlayerEnteredRoom(const net::PlayerPtr& p) override { lines.push_back("Entered:" + std::to_string(p->ActorNumber())); }
    void OnPlayerLeftRoom(const net::PlayerPtr& p) override;
    void OnMasterClientSwitched(const net::PlayerPtr& p) override { lines.push_back("Master:" + std::to_string(p->ActorNumber())); }
    void OnPlayerPropertiesUpdate(const net::PlayerPtr& p, const net::Properties& changed) override;

private:
    static std::string Code(net::DisconnectCause c) { return std::to_string(static_cast<int>(c)); }
};

// One in-process room server and several clients, stepped in turn with a fixed frame time:
// each round advances the server's clock by one frame, then runs one frame of every client
// in order.
class NetHarness {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr const char* kGameVersion = "1.0";

    explicit NetHarness(int clients);
    ~NetHarness();

    net::RoomServer& Server() { return server_; }
    net::Client& Client(int i) { return *clients_.at(i); }
    NetCallLog& Calls(int i) { return *logs_.at(i); }
    int Count() const { return static_cast<int>(clients_.size()); }

    void Step(int rounds = 1);
    void RunFor(double seconds);
    // Steps until done() holds, at most maxRounds; answers done().
    bool StepUntil(const std::function<bool()>& done, int maxRounds = 600);

    // Connects client i and waits for the connection.
    bool Connect(int i);
    // Client 0 creates the room, the others given join it; all wait until seated.
    bool Seat(const std::string& room, std::vector<int> clients, const net::RoomOptions& options = {});

private:
    net::RoomServer server_;
    std::vector<std::unique_ptr<net::Client>> clients_;
    std::vector<std::unique_ptr<NetCallLog>> logs_;
    double time_ = 0;
};

}
