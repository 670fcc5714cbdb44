#include "engine/net/FrameReader.h"
#include "engine/net/RoomServer.h"
#include "engine/net/TcpServer.h"
#include "engine/net/Wire.h"
#include "tests/support/NetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net {
namespace {

// A plain loopback socket to the server, its writes queued and sent as the socket takes them
// (the server runs on the same thread, in the test's calls to Poll).
class Peer {
public:
    Peer(std::uint16_t port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~Peer() { ::close(fd_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void Send(const wire::Message& m) {
        const wire::Bytes body = wire::Encode(m).bytes;
        const auto prefix = FrameReader::Prefix(body.size());
        unsent_.insert(unsent_.end(), prefix.begin(), prefix.end());
        unsent_.insert(unsent_.end(), body.begin(), body.end());
        Flush();
    }
    void Flush() {
        const ssize_t n = unsent_.empty() ? 0 : ::send(fd_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
        if (n > 0) unsent_.erase(unsent_.begin(), unsent_.begin() + n);
    }
    // Reads away what has arrived.
    void Drain() {
        std::uint8_t buffer[64 * 1024];
        while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
    }
    // What has arrived, decoded; false once the server has closed the socket.
    bool Read(std::vector<wire::Message>& into) {
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0) return false;
            if (n < 0) break;
            reader_.Append({buffer, static_cast<std::size_t>(n)});
        }
        while (auto frame = reader_.Next())
            if (auto decoded = wire::Decode(*frame); decoded.message) into.push_back(std::move(*decoded.message));
        return true;
    }
    bool Sending() const { return !unsent_.empty(); }

private:
    int fd_;
    wire::Bytes unsent_;
    FrameReader reader_;
};

// Readers that stop reading while a room streams to them fill their queues long before any is
// full: once the queues hold their cap in all, each that grows past its share is dropped, and
// the sender goes on.
TEST(TcpServer, SendQueuesPastTheirCapInAllDropTheReadersThatFallBehind) {
    RoomServer rooms;
    std::vector<std::string> log;  // outlives the server, which logs as it goes
    TcpServer::Options options;
    options.queuedBytesInAll = 1024 * 1024;
    std::string error;
    auto server = TcpServer::Listen(rooms, options, error);
    ASSERT_TRUE(server) << error;
    server->SetLogSink([&](const std::string& line) { log.push_back(line); });
    auto poll = [&](int turns) {
        for (int i = 0; i < turns; ++i) server->Poll();
    };

    Peer sender(server->Port());
    sender.Send(wire::Hello{"1.0", "Sender", 0, 0});
    sender.Send(wire::CreateRoomRequest{"R", {}, {}});
    poll(50);
    std::vector<std::unique_ptr<Peer>> readers;
    for (int i = 0; i < 3; ++i) {
        readers.push_back(std::make_unique<Peer>(server->Port(), 4096));
        readers.back()->Send(wire::Hello{"1.0", "Reader" + std::to_string(i), 0, 0});
        readers.back()->Send(wire::JoinRoomRequest{"R", {}});
    }
    poll(50);
    ASSERT_EQ(rooms.Rooms().front().playerCount, 4);
    for (auto& reader : readers) reader->Drain();

    const std::vector<Value> big(12, Value(std::string(16000, 'x')));
    auto dropped = [&] {
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("dropped: its send queue holds") != std::string::npos;
        });
    };
    for (int call = 0; call < 400 && dropped() < 3; ++call) {
        sender.Send(wire::RpcRequest{1, "Big", RpcTarget::Others, 0, big, 0});
        while (sender.Sending()) {
            poll(1);
            sender.Flush();
        }
        poll(5);
        sender.Drain();
    }
    EXPECT_EQ(dropped(), 3) << ::testing::PrintToString(log);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("while those of all connections hold 1 MiB: it reads too slowly") != std::string::npos;
    }));
    poll(50);
    EXPECT_EQ(rooms.Rooms().front().playerCount, 1) << "the sender stays";
}

// Greedy players send far more buffered calls than a room keeps: a player who joins later is
// sent the room's whole history at once, within what its send queue takes, and reads it all.
TEST(TcpServer, ALateJoinerIsSentTheRoomsWholeHistoryWhateverItsPlayersBuffered) {
    RoomServer rooms;
    std::vector<std::string> log;
    std::string error;
    auto server = TcpServer::Listen(rooms, TcpServer::Options{}, error);
    ASSERT_TRUE(server) << error;
    server->SetLogSink([&](const std::string& line) { log.push_back(line); });

    // More than a send queue holds in all, each player past its own cap.
    constexpr int kGreedy = 18;
    constexpr int kCalls = 16;
    const std::vector<Value> big{Value(std::string(16000, 'x'))};
    std::vector<std::unique_ptr<Peer>> greedy;
    auto turn = [&] {
        server->Poll();
        for (auto& peer : greedy) {
            peer->Flush();
            peer->Drain();
        }
    };
    for (int i = 0; i < kGreedy; ++i) {
        greedy.push_back(std::make_unique<Peer>(server->Port()));
        greedy.back()->Send(wire::Hello{"1.0", "Greedy" + std::to_string(i), 0, 0});
        greedy.back()->Send(i == 0 ? wire::Message{wire::CreateRoomRequest{"R", {}, {}}}
                                   : wire::Message{wire::JoinRoomRequest{"R", {}}});
        for (int call = 0; call < kCalls; ++call) {
            greedy.back()->Send(wire::RpcRequest{1, "Big", RpcTarget::OthersBuffered, 0, big, 0});
            while (greedy.back()->Sending()) turn();
        }
    }
    for (int i = 0; i < 50; ++i) turn();
    ASSERT_EQ(rooms.Rooms().front().playerCount, kGreedy);
    const std::size_t entry = testing::KeptCallBytes({1, 1, "Big", big, 0});
    const std::size_t kept = rooms.BufferedBytes() / entry;
    ASSERT_GT(kCalls * kGreedy * (entry - RoomServer::kBufferedEntryBytes), TcpServer::kMaxQueuedBytes);

    Peer late(server->Port());
    late.Send(wire::Hello{"1.0", "Late", 0, 0});
    late.Send(wire::JoinRoomRequest{"R", {}});
    std::vector<wire::Message> heard;
    bool open = true;
    std::size_t calls = 0;
    for (int i = 0; i < 2000 && open && calls < kept; ++i) {
        turn();
        open = late.Read(heard);
        calls = static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [](const wire::Message& m) {
            return std::holds_alternative<wire::RpcEvent>(m);
        }));
    }
    EXPECT_TRUE(open) << ::testing::PrintToString(log);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const wire::Message& m) {
        return std::holds_alternative<wire::RoomJoined>(m);
    }));
    EXPECT_EQ(calls, kept);
    EXPECT_LE(rooms.BufferedBytes(), RoomServer::kMaxBufferedBytesPerRoom);
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("dropped") != std::string::npos;
    })) << ::testing::PrintToString(log);
}

}
}
