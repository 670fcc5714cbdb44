// stallwend-server as a child process under peers that hold its resources: half-sent frames,
// silence, and more connections than it takes; the room's players meanwhile chat on.
#include "engine/core/AddressSanitizer.h"
#include "engine/core/GameObject.h"
#include "engine/net/FrameReader.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomServer.h"
#include "engine/net/TcpServer.h"
#include "online/chat/Chat.h"
#include "tests/support/NetHarness.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using engine::testing::NetHarness;
using QuillmoorGames::Stallwend::Chat;
namespace net = engine::net;
namespace wire = engine::net::wire;
using Clock = std::chrono::steady_clock;

// What the chat's view hears of the chat's remote call.
class ChatLines : public engine::Component {
public:
    std::vector<std::string> lines;
    void Awake() override { RegisterMethod(Chat::SendChatMessageRPC, &ChatLines::Hear); }
    void Hear(std::string line) { lines.push_back(std::move(line)); }
};

// Under AddressSanitizer the server keeps what it frees in quarantine and shadows all it
// holds: its resident size says nothing of what its peers make it hold.
#if defined(STALLWEND_ADDRESS_SANITIZER)
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif

// Writes all of it, blocking; false once the server has closed the socket.
bool WriteAll(int fd, const wire::Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The next message the server sends on the socket, waiting at most that long.
std::optional<wire::Message> NextMessage(int fd, net::FrameReader& reader, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        if (auto frame = reader.Next()) return wire::Decode(*frame).message;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0 || !reader.Append({buffer, static_cast<std::size_t>(n)})) return std::nullopt;
    }
}

// Reads messages until one of that kind comes, and answers it; none when the socket ends first.
template <class M>
std::optional<M> Await(int fd, net::FrameReader& reader, std::chrono::milliseconds timeout = 5s) {
    while (auto m = NextMessage(fd, reader, timeout))
        if (M* found = std::get_if<M>(&*m)) return std::move(*found);
    return std::nullopt;
}

// Reads away what has arrived, without waiting.
void Drain(int fd) {
    std::uint8_t buffer[64 * 1024];
    while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
}

// The most memory the process has held resident so far, in bytes.
std::size_t PeakResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

void CloseAll(std::vector<int>& fds) {
    for (int fd : fds) ::close(fd);
    fds.clear();
}

class ServerLimits : public engine::testing::ServerProcess {
protected:
    // Two players in room R who chat, and a third who connects when told; started once the
    // server runs with the test's options.
    void SeatPlayers() {
        room = std::make_unique<NetHarness>(3);
        for (int i = 0; i < room->Count(); ++i) {
            engine::Runtime::Scope scope(room->RuntimeAt(i));
            engine::GameObject& chat = engine::GameObject::Create("Chat");
            chat.AddComponent<net::NetworkView>().SetViewID(Chat::VIEW_ID);
            lines.push_back(&chat.AddComponent<ChatLines>());
        }
        room->UseTcpServer(kLoopback, port);
        ASSERT_TRUE(room->Seat("R", {0, 1}));
    }
    // A chat line from the first player reaches the second.
    bool ChatArrives(const std::string& text) {
        {
            engine::Runtime::Scope scope(room->RuntimeAt(0));
            room->Client(0).FindView(Chat::VIEW_ID)->RPC(Chat::SendChatMessageRPC, net::RpcTarget::Others, text);
        }
        return room->StepUntil([&] {
            ReadServerOutput();
            return std::find(lines[1]->lines.begin(), lines[1]->lines.end(), text) != lines[1]->lines.end();
        }, 3000);
    }
    // Steps the players for that long, so that they go on as players do (and ping).
    void PlayFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            room->Step();
            ReadServerOutput();
        }
    }
    // A greeted connection, with Welcome read; -1 when the server did not welcome it.
    int Greeted(const std::string& nick) {
        const int fd = RawSocket();
        net::FrameReader reader;
        if (fd < 0 || !WriteAll(fd, Framed(wire::Hello{NetHarness::kGameVersion, nick, 0, 0})) ||
            !Await<wire::Welcome>(fd, reader)) {
            if (fd >= 0) ::close(fd);
            return -1;
        }
        return fd;
    }
    // The connection is answered as a full server answers: refused as "max users reached", then closed.
    static void ExpectRefused(int fd) {
        ASSERT_GE(fd, 0);
        net::FrameReader reader;
        const std::optional<wire::Message> answer = NextMessage(fd, reader, 3s);
        ASSERT_TRUE(answer && std::holds_alternative<wire::Refused>(*answer));
        EXPECT_EQ(std::get<wire::Refused>(*answer).cause, net::DisconnectCause::MaxUsersReached);
        EXPECT_TRUE(ClosedByServer(fd, 3s));
    }

    std::unique_ptr<NetHarness> room;
    std::vector<ChatLines*> lines;
};

// 300 greeted peers each send all but the last byte of the largest frame. The server holds
// no more of their frames than its cap for unfinished frames and every connection's share,
// beside what it holds for as many healthy players in rooms of five, and drops each within
// the frame time-out; the room's players chat on.
TEST_F(ServerLimits, GreetedPeersHoldingMostOfAFrameAreDroppedInTimeAndTheServerStaysSmall) {
    constexpr int kPeers = 300;
    constexpr int kPerRoom = 5;
    constexpr auto kFrameTimeout = 2s;
    Start({"--frame-timeout", "2", "--max-per-address", "0"});
    SeatPlayers();

    std::vector<int> healthy;
    for (int i = 0; i < kPeers; ++i) {
        const int fd = Greeted("H" + std::to_string(i));
        ASSERT_GE(fd, 0);
        healthy.push_back(fd);
        const std::string name = "H " + std::to_string(i / kPerRoom);
        net::FrameReader reader;
        ASSERT_TRUE(WriteAll(fd, Framed(i % kPerRoom == 0 ? wire::Message{wire::CreateRoomRequest{name, {kPerRoom, true, true, 0}, {}}}
                                                          : wire::Message{wire::JoinRoomRequest{name, {}}})));
        ASSERT_TRUE(Await<wire::RoomJoined>(fd, reader)) << i;
    }
    for (int round = 0; round < 4; ++round) {
        for (int fd : healthy) ASSERT_TRUE(WriteAll(fd, Framed(wire::PingRequest{0})));
        PlayFor(250ms);
        for (int fd : healthy) Drain(fd);
    }
    const std::size_t healthyPeak = PeakResidentBytes(server->Pid());
    CloseAll(healthy);
    PlayFor(500ms);

    std::vector<int> greedy;
    for (int i = 0; i < kPeers; ++i) {
        const int fd = Greeted("G" + std::to_string(i));
        ASSERT_GE(fd, 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        greedy.push_back(fd);
    }
    // The frames go out side by side, each peer's until the server drops it; each drop is
    // seen as it happens.
    wire::Bytes most(net::FrameReader::kPrefixBytes + net::FrameReader::kMaxFrameBytes - 1, 'x');
    const auto prefix = net::FrameReader::Prefix(net::FrameReader::kMaxFrameBytes);
    std::copy(prefix.begin(), prefix.end(), most.begin());
    std::vector<std::size_t> sent(kPeers, 0);
    std::vector<std::optional<Clock::time_point>> began(kPeers), dropped(kPeers);
    const auto giveUp = Clock::now() + kFrameTimeout + 10s;
    auto lastStep = Clock::now();
    while (std::count(dropped.begin(), dropped.end(), std::nullopt) > 0 && Clock::now() < giveUp) {
        for (int i = 0; i < kPeers; ++i) {
            if (dropped[i]) continue;
            if (sent[i] < most.size()) {
                const ssize_t n = ::send(greedy[i], most.data() + sent[i], most.size() - sent[i], MSG_NOSIGNAL);
                if (n > 0 && !began[i]) began[i] = Clock::now();
                if (n > 0) sent[i] += static_cast<std::size_t>(n);
            }
            std::uint8_t buffer[256];
            const ssize_t n = ::recv(greedy[i], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) dropped[i] = Clock::now();
        }
        if (Clock::now() - lastStep > 20ms) {
            room->Step();
            ReadServerOutput();
            lastStep = Clock::now();
        }
    }
    for (int i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(began[i]) << "peer " << i << " sent nothing";
        ASSERT_TRUE(dropped[i]) << "peer " << i << " was not dropped";
        // The time-out, the server's look over its connections and a busy machine's delay.
        EXPECT_LT(*dropped[i] - *began[i], kFrameTimeout + 1500ms) << "peer " << i << " was dropped late";
    }
    const std::size_t greedyPeak = PeakResidentBytes(server->Pid());
    CloseAll(greedy);

    // The cap of all unfinished frames, each peer's share of them beyond it, and room for
    // what the allocator keeps.
    const std::size_t bound = healthyPeak + net::TcpServer::Options{}.unfinishedBytesInAll +
                              kPeers * net::TcpServer::kUnfinishedShare + 8 * 1024 * 1024;
    std::cout << "server's resident peak: " << healthyPeak / 1024 << " KiB with " << kPeers << " healthy players, "
              << greedyPeak / 1024 << " KiB with " << kPeers << " peers holding most of a frame (bound "
              << bound / 1024 << " KiB)\n";
    if (kResidentSizeTells) {
        EXPECT_LE(greedyPeak, bound);
    }
    EXPECT_TRUE(ServerSaid("a frame did not arrive whole within 2 s", 2s)) << server->Output();
    EXPECT_TRUE(ChatArrives("still here")) << server->Output();
}

// A greeted peer that sends nothing is dropped once the idle time-out has passed, its seat
// left; a quiet player, whose client only pings, stays.
TEST_F(ServerLimits, AGreetedPeerThatGoesSilentIsDroppedPastTheIdleTimeout) {
    constexpr auto kIdle = 3s;
    static_assert(kIdle > std::chrono::duration<double>(wire::kPingInterval));
    Start({"--idle-timeout", "3"});
    SeatPlayers();
    const int silent = Greeted("Silent");
    ASSERT_GE(silent, 0);
    // The last bytes it sends; the server hears them after this.
    const auto since = Clock::now();
    ASSERT_TRUE(WriteAll(silent, Framed(wire::JoinRoomRequest{"R", {}})));
    ASSERT_TRUE(room->StepUntil([&] { return room->Calls(0).Has("Entered:3"); }, 2000));
    PlayFor(kIdle - 1s);
    EXPECT_FALSE(ClosedByServer(silent, 1ms)) << "dropped before the time-out";
    bool dropped = false;
    while (!dropped && Clock::now() < since + kIdle + 3s) {
        dropped = ClosedByServer(silent, 10ms);
        room->Step();
        ReadServerOutput();
    }
    EXPECT_TRUE(dropped);
    EXPECT_GE(Clock::now() - since, kIdle);
    EXPECT_TRUE(room->StepUntil([&] { return room->Calls(0).Has("Left:3"); }, 2000));
    EXPECT_TRUE(ServerSaid("dropped: nothing arrived from it for 3 s", 2s)) << server->Output();
    ::close(silent);
    PlayFor(kIdle);
    EXPECT_TRUE(room->Client(1).InRoom()) << "the quiet player stays";
    EXPECT_TRUE(ChatArrives("still here")) << server->Output();
}

// Greedy players set property after property and send buffered call after buffered call,
// far past what a player may hold: four in the players' room and two hundred in rooms of their
// own. A late joiner of the room is sent no more of each than a player's bounds, the server's
// resident memory grows by no more than so many players' bounds, and the room's players chat on.
TEST_F(ServerLimits, GreedyPlayersPropertiesAndBufferedCallsAreHeldWithinTheirBounds) {
    using net::RoomServer;
    constexpr int kInRoom = 4;
    constexpr int kAlone = 200;
    constexpr int kCalls = 32;  // 512 KiB of calls, 128 keys in 13 KiB of properties
    Start({"--max-per-address", "0"});
    SeatPlayers();
    struct Greedy {
        int fd;
        std::int32_t actor;
    };
    std::vector<Greedy> greedy;
    std::vector<int> fds;
    for (int i = 0; i < kInRoom + kAlone; ++i) {
        const int fd = Greeted("G" + std::to_string(i));
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
        net::FrameReader reader;
        const wire::Message join = i < kInRoom ? wire::Message{wire::JoinRoomRequest{"R", {}}}
                                               : wire::Message{wire::CreateRoomRequest{"G" + std::to_string(i), {}, {}}};
        ASSERT_TRUE(WriteAll(fd, Framed(join)));
        const std::optional<wire::RoomJoined> joined = Await<wire::RoomJoined>(fd, reader);
        ASSERT_TRUE(joined) << i;
        greedy.push_back({fd, joined->localActor});
    }
    PlayFor(300ms);
    const std::size_t seatedPeak = PeakResidentBytes(server->Pid());

    const std::vector<net::Value> call{net::Value(std::string(16000, 'c'))};
    for (int n = 0; n < kCalls; ++n) {
        for (int i = 0; i < static_cast<int>(greedy.size()); ++i) {
            net::Properties more;
            for (int k = 0; k < 4; ++k) more["key" + std::to_string(n * 4 + k)] = net::Value(std::string(100, 'p'));
            const wire::RpcRequest hoard{1, "Hoard", net::RpcTarget::OthersBuffered, 0, call, 0};
            ASSERT_TRUE(WriteAll(greedy[i].fd, Framed(wire::SetPropertiesRequest{greedy[i].actor, more})));
            ASSERT_TRUE(WriteAll(greedy[i].fd, Framed(hoard)));
            if (i < kInRoom) Drain(greedy[i].fd);
        }
        room->Step();
        ReadServerOutput();
    }
    ASSERT_TRUE(ChatArrives("still here")) << server->Output();
    // Once each has its ping answered, the server has taken in all it sent.
    for (const Greedy& g : greedy) {
        net::FrameReader reader;
        ASSERT_TRUE(WriteAll(g.fd, Framed(wire::PingRequest{0})));
        ASSERT_TRUE(Await<wire::Pong>(g.fd, reader));
    }

    const int late = Greeted("Late");
    ASSERT_GE(late, 0);
    fds.push_back(late);
    net::FrameReader reader;
    ASSERT_TRUE(WriteAll(late, Framed(wire::JoinRoomRequest{"R", {}})));
    const std::optional<wire::RoomJoined> joined = Await<wire::RoomJoined>(late, reader);
    ASSERT_TRUE(joined) << server->Output();
    int heldBy = 0;
    for (const wire::PlayerRecord& player : joined->players) {
        if (player.nickName.rfind("G", 0) != 0) continue;
        SCOPED_TRACE(player.nickName);
        ++heldBy;
        EXPECT_LE(player.properties.size(), RoomServer::kMaxPropertyKeys);
        EXPECT_LE(wire::EncodedSize(player.properties), RoomServer::kMaxPropertyBytes);
        EXPECT_GT(player.properties.size(), 0u) << "what fits is kept";
    }
    EXPECT_EQ(heldBy, kInRoom);
    // The history follows the answer: each greedy player's calls up to its bound.
    const int bound =
        static_cast<int>(RoomServer::kMaxBufferedBytesPerPlayer / engine::testing::KeptCallBytes({3, 1, "Hoard", call, 0}));
    std::map<std::int32_t, int> replayed;
    int hoarded = 0;
    while (hoarded < kInRoom * bound) {
        const std::optional<wire::Message> m = NextMessage(late, reader, 3s);
        if (!m) break;
        if (const auto* event = std::get_if<wire::RpcEvent>(&*m); event && event->method == "Hoard") {
            ++replayed[event->sender];
            ++hoarded;
        }
    }
    EXPECT_EQ(replayed.size(), static_cast<std::size_t>(kInRoom));
    for (const auto& [sender, count] : replayed) EXPECT_EQ(count, bound) << "actor " << sender;
    while (const std::optional<wire::Message> m = NextMessage(late, reader, 200ms)) {
        const auto* event = std::get_if<wire::RpcEvent>(&*m);
        EXPECT_FALSE(event && event->method == "Hoard") << "more of the history than the bound";
    }

    // Each greedy player holds no more than its calls' bound and its properties (32 keys, at
    // most 512 bytes of them, a few KiB with their records); room for what the allocator keeps,
    // also in the holes that the refused calls leave between the kept ones.
    const std::size_t greedyPeak = PeakResidentBytes(server->Pid());
    const std::size_t perPlayer = RoomServer::kMaxBufferedBytesPerPlayer + 8 * 1024;
    const std::size_t limit = seatedPeak + (kInRoom + kAlone) * perPlayer + 16 * 1024 * 1024;
    std::cout << "server's resident peak: " << seatedPeak / 1024 << " KiB with " << kInRoom + kAlone
              << " greedy players seated, " << greedyPeak / 1024 << " KiB once they hoarded (bound " << limit / 1024
              << " KiB)\n";
    if (kResidentSizeTells) {
        EXPECT_LE(greedyPeak, limit);
    }
    EXPECT_TRUE(ServerSaid("the most is 32 keys in 512", 2s)) << server->Output();
    EXPECT_TRUE(ServerSaid("bytes of one player's calls: the most is 131072", 2s)) << server->Output();
    EXPECT_TRUE(ChatArrives("still chatting")) << server->Output();
    CloseAll(fds);
}

// With the default cap, the connection after the last it takes is refused, also a player's,
// and the room's players chat on.
TEST_F(ServerLimits, AConnectionPastTheDefaultCapIsRefused) {
    const int cap = net::TcpServer::Options{}.maxConnections;
    // The test's sockets and the server's connections are files of their processes.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < static_cast<rlim_t>(cap) + 256) GTEST_SKIP() << "the hard limit on open files is below the cap";
    Start({"--max-per-address", "0"});
    SeatPlayers();
    std::vector<int> others;
    for (int i = 2; i < cap; ++i) {
        const int fd = Greeted("P" + std::to_string(i));
        ASSERT_GE(fd, 0) << i;
        others.push_back(fd);
        if (i % 100 == 0) {
            room->Step();
            ReadServerOutput();
        }
    }
    ExpectRefused(RawSocket());
    EXPECT_FALSE(room->Connect(2));
    EXPECT_TRUE(room->Calls(2).Has("ConnectFailed:1042")) << ::testing::PrintToString(room->Calls(2).lines);
    EXPECT_TRUE(ServerSaid(": " + std::to_string(cap) + " are open, the most the server takes", 2s));
    EXPECT_TRUE(ChatArrives("still here")) << server->Output();
    CloseAll(others);
}

// One address may hold only so many connections; the next from it is refused, and once one
// of them goes, another is taken.
TEST_F(ServerLimits, AConnectionPastThePerAddressCapIsRefusedUntilOneGoes) {
    Start({"--max-per-address", "3"});
    SeatPlayers();
    const int third = Greeted("Third");
    ASSERT_GE(third, 0);
    ExpectRefused(RawSocket());
    EXPECT_FALSE(room->Connect(2));
    EXPECT_TRUE(room->Calls(2).Has("ConnectFailed:1042")) << ::testing::PrintToString(room->Calls(2).lines);
    EXPECT_TRUE(ServerSaid(": that address has 3 open, the most one address may have", 2s));
    EXPECT_TRUE(ChatArrives("still here")) << server->Output();
    ::close(third);
    EXPECT_TRUE(server->WaitFor(" closed", 2s));
    EXPECT_TRUE(room->Connect(2));
}

// A process that may open few files takes only the connections they leave room for, says so,
// and refuses the next rather than failing to accept it.
TEST_F(ServerLimits, AServerWithFewFilesLowersItsCapToThemAndRefusesPastIt) {
    constexpr int kFiles = 100;
    server = std::make_unique<engine::testing::ChildProcess>(std::vector<std::string>{
        "/bin/sh", "-c",
        "ulimit -n " + std::to_string(kFiles) + " && exec " + engine::testing::ChildProcess::Binary("stallwend-server") +
            " --port 0 --max-per-address 0"});
    const auto first = server->ReadLine(5s);
    ASSERT_TRUE(first) << "the server printed nothing";
    port = static_cast<std::uint16_t>(std::stoi(*first));
    const auto said = server->ReadLine(5s);
    std::smatch found;
    const std::regex line("room server: at most ([0-9]+) connections: the process may open " + std::to_string(kFiles) + " files");
    ASSERT_TRUE(said && std::regex_match(*said, found, line)) << server->Output();
    const std::string cap = found[1];
    SeatPlayers();
    std::vector<int> others;
    for (int i = 2; i < std::stoi(cap); ++i) {
        const int fd = Greeted("P" + std::to_string(i));
        ASSERT_GE(fd, 0) << i;
        others.push_back(fd);
    }
    ExpectRefused(RawSocket());
    EXPECT_TRUE(ServerSaid(": " + cap + " are open, the most the server takes", 2s)) << server->Output();
    EXPECT_FALSE(ServerSaid("cannot accept", 1ms)) << server->Output();
    EXPECT_TRUE(ChatArrives("still here")) << server->Output();
    CloseAll(others);
}

}
