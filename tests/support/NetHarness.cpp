/*
 * Drives several game runtimes against one room server in simulated time, all on the calling
 * thread. The constructor gives each runtime a call log and a connector but connects nobody;
 * Connect, Seat and JoinRaw do that. Messages move only as Step runs rounds, so every wait is a
 * StepUntil loop over a condition, and the logs fill as the runtimes step.
 */
#include "tests/support/NetHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/TcpLink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine::testing {

bool NetCallLog::Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

void NetCallLog::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
    lines.push_back("RoomList:" + std::to_string(rooms.size()));
}

void NetCallLog::OnJoinedRoom() {
    lines.push_back("JoinedRoom");
    // The line goes in before the hook runs, so the hook already finds it in lines.
    if (onJoinedRoom) onJoinedRoom();
}

void NetCallLog::OnPlayerLeftRoom(const net::PlayerPtr& p) {
    lines.push_back("Left:" + std::to_string(p->ActorNumber()));
    if (onPlayerLeft) onPlayerLeft(p);
}

void NetCallLog::OnPlayerPropertiesUpdate(const net::PlayerPtr& p, const net::Properties& changed) {
    std::string line = "Props:" + std::to_string(p->ActorNumber());
    // Only the keys are logged, not the values: a change of two keys by actor 2 reads Props:2:a:b.
    for (const auto& [key, value] : changed) line += ":" + key;
    lines.push_back(line);
}

NetHarness::NetHarness(int clients, const std::function<void(Runtime&)>& setup) {
    for (int i = 0; i < clients; ++i) {
        auto rt = std::make_unique<Runtime>(RuntimeOptions{static_cast<std::uint64_t>(i + 1)});
        Runtime::Scope scope(*rt);
        if (setup) setup(*rt);
        NetCallLog* log = nullptr;
        rt->GetSceneManager().Register("Net", [&log](Scene&) { log = &GameObject::Create("Net").AddComponent<NetCallLog>(); });
        rt->GetSceneManager().LoadScene("Net");
        logs_.emplace_back(log);
        net::Client& client = rt->Single<net::Client>();
        client.SetConnector([this] { return server_.Open(); });
        client.SetNickName("Player" + std::to_string(i));
        runtimes_.push_back(std::move(rt));
    }
}

NetHarness::~NetHarness() = default;

void NetHarness::UseTcpServer(const std::string& host, std::uint16_t port) {
    overTcp_ = true;
    for (int i = 0; i < Count(); ++i)
        Client(i).SetConnector([host, port] { return std::make_shared<net::TcpLink>(host, port); });
}

void NetHarness::Step(int rounds) {
    for (int r = 0; r < rounds; ++r) {
        server_.Advance(kFrameTime);
        for (auto& rt : runtimes_) rt->Step(kFrameTime);
        if (overTcp_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Part frames round up: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a rounding
// error just above a whole number, such as 30 for 0.5 s, from adding a frame.
void NetHarness::RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-9))); }

bool NetHarness::StepUntil(const std::function<bool()>& done, int maxRounds) {
    // The condition is tested before each round, so one that already holds costs no step. It is
    // asked again at the end and should therefore change nothing.
    for (int r = 0; r < maxRounds && !done(); ++r) Step();
    return done();
}

bool NetHarness::Connect(int i) {
    net::Client& c = Client(i);
    if (!c.Connect(kGameVersion)) return false;
    // Leaving Connecting may mean success or failure, so IsConnected decides.
    return StepUntil([&] { return c.State() != net::ClientState::Connecting; }) && c.IsConnected();
}

bool NetHarness::Seat(const std::string& room, std::vector<int> clients, const net::RoomOptions& options) {
    for (int i : clients)
        if (!Client(i).IsConnected() && !Connect(i)) return false;
    // The first client listed creates the room, whatever its number; an empty list fails.
    if (clients.empty() || !Client(clients.front()).CreateRoom(room, options)) return false;
    if (!StepUntil([&] { return Client(clients.front()).InRoom(); })) return false;
    // One at a time, so clients enter in list order. A refused join ends the wait at once instead
    // of using up its rounds.
    for (std::size_t k = 1; k < clients.size(); ++k) {
        net::Client& c = Client(clients[k]);
        if (!c.JoinRoom(room) || !StepUntil([&] { return c.State() != net::ClientState::Joining; }) || !c.InRoom())
            return false;
    }
    // Let every seated client hear of the last arrival.
    Step();
    return true;
}

std::size_t KeptCallBytes(const net::wire::RpcEvent& call) {
    return net::wire::Encode(call).bytes.size() + net::RoomServer::kBufferedEntryBytes;
}

std::vector<net::wire::Message> RawPeer::Receive() {
    std::vector<net::wire::Message> messages;
    // Frames that do not decode are dropped.
    while (auto frame = link_->Receive())
        if (auto decoded = net::wire::Decode(frame->bytes); decoded.message) messages.push_back(std::move(*decoded.message));
    return messages;
}

RawPeer NetHarness::JoinRaw(const std::string& room) {
    // The link goes to the in-process server even after UseTcpServer. The hello must precede the
    // join, and the answers wait for Receive.
    RawPeer peer(server_.Open());
    peer.Send(net::wire::Hello{kGameVersion, "Rogue", 0, 0});
    peer.Send(net::wire::JoinRoomRequest{room, {}});
    Step();
    return peer;
}

}
