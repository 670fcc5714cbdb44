#include "engine/net/FrameReader.h"
#include "engine/net/RoomServer.h"
#include "engine/net/TcpServer.h"
#include "engine/net/Wire.h"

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
    bool Sending() const { return !unsent_.empty(); }

private:
    int fd_;
    wire::Bytes unsent_;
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

}
}
