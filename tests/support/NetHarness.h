#pragma once

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Client.h"
#include "engine/net/RoomServer.h"
#include "engine/net/Wire.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// A component that records every realtime callback as a short line ("JoinedRoom",
// "Entered:2", "Left:1", "Master:2", "Props:2:key", "Disconnected:1042"), so that tests
// compare whole sequences.
class NetCallLog : public Component, public net::Callbacks {
public:
    std::vector<std::string> lines;
    bool Has(const std::string& line) const;
    void Clear() { lines.clear(); }
    // Runs during the player-left callback, for tests that look at the state at that moment.
    std::function<void(const net::PlayerPtr&)> onPlayerLeft;
    std::function<void()> onJoinedRoom;

    void OnConnected() override { lines.push_back("Connected"); }
    void OnConnectFailed(net::DisconnectCause c) override { lines.push_back("ConnectFailed:" + Code(c)); }
    void OnDisconnected(net::DisconnectCause c) override { lines.push_back("Disconnected:" + Code(c)); }
    void OnJoinedLobby() override { lines.push_back("JoinedLobby"); }
    void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;
    void OnCreatedRoom() override { lines.push_back("CreatedRoom"); }
    void OnCreateRoomFailed(int code, const std::string&) override { lines.push_back("CreateFailed:" + std::to_string(code)); }
    void OnJoinedRoom() override;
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

// One in-process room server and several runtimes, stepped in turn with a fixed frame
// time: each round advances the server's clock by one frame, then runs one frame of every
// runtime in order. Each runtime has loaded the scene "Net" with one object, "Net", that
// carries a NetCallLog; setup (run for each runtime first) registers templates and scenes.
// A bare link to the server, past every check of the client's own: it sends whatever message
// the test gives it, as a peer that does not follow the rules would.
class RawPeer {
public:
    explicit RawPeer(std::shared_ptr<net::Transport> link) : link_(std::move(link)) {}
    void Send(const net::wire::Message& message) { link_->Send(net::wire::Encode(message).bytes); }
    bool IsOpen() const { return link_->IsOpen(); }
    // What the server has sent it by now, decoded, in order.
    std::vector<net::wire::Message> Receive();

private:
    std::shared_ptr<net::Transport> link_;
};

// What a call counts against the room server's caps on buffered calls once a room keeps it.
std::size_t KeptCallBytes(const net::wire::RpcEvent& call);

class NetHarness {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr const char* kGameVersion = "1.0";

    explicit NetHarness(int clients, const std::function<void(Runtime&)>& setup = {});
    ~NetHarness();

    net::RoomServer& Server() { return server_; }
    // Every client connects to a server over TCP (a stallwend-server the test started) instead
    // of the in-process one; each round then also gives the network a millisecond.
    void UseTcpServer(const std::string& host, std::uint16_t port);
    Runtime& RuntimeAt(int i) { return *runtimes_.at(i); }
    net::Client& Client(int i) { return RuntimeAt(i).Single<net::Client>(); }
    NetCallLog& Calls(int i) { return *logs_.at(i).Get(); }
    int Count() const { return static_cast<int>(runtimes_.size()); }

    void Step(int rounds = 1);
    void RunFor(double seconds);
    // Steps until done() holds, at most maxRounds; answers done().
    bool StepUntil(const std::function<bool()>& done, int maxRounds = 600);

    // Connects client i and waits for the connection.
    bool Connect(int i);
    // Client 0 creates the room, the others given join it; all wait until seated.
    bool Seat(const std::string& room, std::vector<int> clients, const net::RoomOptions& options = {});
    // A bare peer greeted as "Rogue" and joined to the room, one round later.
    RawPeer JoinRaw(const std::string& room);

private:
    // Declared first: the runtimes (and their clients' links) go before the server.
    net::RoomServer server_;
    std::vector<std::unique_ptr<Runtime>> runtimes_;
    std::vector<Ref<NetCallLog>> logs_;
    bool overTcp_ = false;
};

}
