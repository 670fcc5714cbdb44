#include "tests/support/NetHarness.h"

#include <algorithm>
#include <cmath>

namespace engine::testing {

bool NetCallLog::Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

void NetCallLog::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
    lines.push_back("RoomList:" + std::to_string(rooms.size()));
}

void NetCallLog::OnPlayerLeftRoom(const net::PlayerPtr& p) {
    lines.push_back("Left:" + std::to_string(p->ActorNumber()));
    if (onPlayerLeft) onPlayerLeft(p);
}

void NetCallLog::OnPlayerPropertiesUpdate(const net::PlayerPtr& p, const net::Properties& changed) {
    std::string line = "Props:" + std::to_string(p->ActorNumber());
    for (const auto& [key, value] : changed) line += ":" + key;
    lines.push_back(line);
}

NetHarness::NetHarness(int clients) {
    for (int i = 0; i < clients; ++i) {
        auto client = std::make_unique<net::Client>();
        client->SetConnector([this] { return server_.Open(); });
        auto log = std::make_unique<NetCallLog>();
        client->AddCallbackTarget(*log);
        client->SetNickName("Player" + std::to_string(i));
        clients_.push_back(std::move(client));
        logs_.push_back(std::move(log));
    }
}

NetHarness::~NetHarness() = default;

void NetHarness::Step(int rounds) {
    for (int r = 0; r < rounds; ++r) {
        time_ += kFrameTime;
        server_.Advance(kFrameTime);
        for (auto& client : clients_) client->Service(time_);
    }
}

void NetHarness::RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-9))); }

bool NetHarness::StepUntil(const std::function<bool()>& done, int maxRounds) {
    for (int r = 0; r < maxRounds && !done(); ++r) Step();
    return done();
}

bool NetHarness::Connect(int i) {
    net::Client& c = Client(i);
    if (!c.Connect(kGameVersion)) return false;
    return StepUntil([&] { return c.State() != net::ClientState::Connecting; }) && c.IsConnected();
}

bool NetHarness::Seat(const std::string& room, std::vector<int> clients, const net::RoomOptions& options) {
    for (int i : clients)
        if (!Client(i).IsConnected() && !Connect(i)) return false;
    if (clients.empty() || !Client(clients.front()).CreateRoom(room, options)) return false;
    if (!StepUntil([&] { return Client(clients.front()).InRoom(); })) return false;
    for (std::size_t k = 1; k < clients.size(); ++k) {
        net::Client& c = Client(clients[k]);
        if (!c.JoinRoom(room) || !StepUntil([&] { return c.State() != net::ClientState::Joining; }) || !c.InRoom())
            return false;
    }
    // Let every seated client hear of the last arrival.
    Step();
    return true;
}

}
