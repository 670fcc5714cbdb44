// The realtime service's costs. BM_RelayedCalls: remote calls relayed through the in-process
// room server between rooms of five runtimes, each client sending calls to the others of its
// room every frame, every runtime stepped in turn. BM_ServerRoomSecond: the room server alone,
// driven by raw links, as rooms of five players that each send 10 position updates and one
// remote call a second, with an inactive seat in every room; its cost per room-second should
// not grow with the number of rooms. BM_TcpRooms: the same load over loopback TCP against the
// TCP server on a thread of its own: how many rooms one server core holds, and the latency
// that the server adds (p50 and p99 from a player's send to another player's receipt).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PeerLink.h"
#include "engine/net/RoomServer.h"
#include "engine/net/ShortSlices.h"
#include "engine/net/FrameReader.h"
#include "engine/net/TcpServer.h"
#include "engine/net/Wire.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace engine;
using wire_bytes = net::wire::Bytes;
using wire_bytes_shared = net::wire::SharedBytes;

constexpr int kPlayersPerRoom = 5;
constexpr int kCallsPerFrame = 10;
constexpr double kFrame = 1.0 / 60.0;

class Target : public Component {
public:
    std::int64_t hits = 0;
    void Awake() override { RegisterMethod("Hit", &Target::Hit); }
    void Hit(int) { ++hits; }
};

struct World {
    net::RoomServer server;
    std::vector<std::unique_ptr<Runtime>> runtimes;

    explicit World(int rooms) {
        for (int i = 0; i < rooms * kPlayersPerRoom; ++i) {
            auto rt = std::make_unique<Runtime>(RuntimeOptions{static_cast<std::uint64_t>(i + 1)});
            Runtime::Scope scope(*rt);
            rt->GetSceneManager().Register("Bench", [](Scene&) {
                GameObject& o = GameObject::Create("Target");
                o.AddComponent<net::NetworkView>().SetViewID(1);
                o.AddComponent<Target>();
            });
            rt->GetSceneManager().LoadScene("Bench");
            rt->Single<net::Client>().SetConnector([this] { return server.Open(); });
            rt->Single<net::Client>().Connect("1.0");
            runtimes.push_back(std::move(rt));
        }
        Step(3);
        for (int r = 0; r < rooms; ++r) {
            const std::string name = "RACE " + std::to_string(r);
            Client(r * kPlayersPerRoom).CreateRoom(name, {kPlayersPerRoom, true, true, 0});
            Step(2);
            for (int k = 1; k < kPlayersPerRoom; ++k) Client(r * kPlayersPerRoom + k).JoinRoom(name);
        }
        Step(3);
    }
    net::Client& Client(int i) { return runtimes[i]->Single<net::Client>(); }
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            server.Advance(kFrame);
            for (auto& rt : runtimes) rt->Step(kFrame);
        }
    }
};

void BM_RelayedCalls(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    std::vector<net::NetworkView*> views;
    for (std::size_t i = 0; i < world.runtimes.size(); ++i) {
        if (!world.Client(static_cast<int>(i)).InRoom()) {
            state.SkipWithError("a client did not get into its room");
            return;
        }
        views.push_back(world.Client(static_cast<int>(i)).FindView(1));
    }
    std::int64_t sent = 0;
    for (auto _ : state) {
        for (net::NetworkView* view : views)
            for (int c = 0; c < kCallsPerFrame; ++c) view->RPC("Hit", net::RpcTarget::Others, c);
        sent += static_cast<std::int64_t>(views.size()) * kCallsPerFrame;
        world.Step(1);
    }
    std::int64_t delivered = 0;
    for (std::size_t i = 0; i < world.runtimes.size(); ++i) {
        Runtime::Scope scope(*world.runtimes[i]);
        delivered += Object::FindObjectOfType<Target>()->hits;
    }
    state.SetItemsProcessed(sent);
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
    state.counters["deliveries/s"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RelayedCalls)->ArgName("rooms")->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

constexpr int kFramesPerSecond = 60;
constexpr int kUpdatesPerSecond = 10;

// The server's end of a player's connection in the benchmark: it takes what the server sends
// and lets it go at once, as a client that reads everything would, so that no client's reading
// is timed or crowds the server's data out of the caches.
class CountingLink final : public net::PeerLink {
public:
    explicit CountingLink(std::int64_t& delivered) : delivered_(&delivered) {}
    void Deliver(double, wire_bytes_shared) override { ++*delivered_; }
    bool IsOpen() const override { return open_; }
    void CloseFromServer() override { open_ = false; }

private:
    std::int64_t* delivered_;
    bool open_ = true;
};

struct ServerWorld {
    net::RoomServer server;
    std::int64_t delivered = 0;
    std::vector<std::uint32_t> players;  // connections, 5 a room, actor numbers 1 to 5
    std::vector<wire_bytes> streams;     // the position update of each actor number
    wire_bytes call;

    explicit ServerWorld(int rooms) {
        using namespace net::wire;
        auto send = [this](std::uint32_t connection, const Message& m) { server.Receive(connection, Encode(m).bytes); };
        for (int r = 0; r < rooms; ++r) {
            const std::string name = "MAIN " + std::to_string(r);
            // The sixth leaves again and keeps its seat inactive, as a player who lost the
            // connection would: the server holds one inactive seat a room (fewer than it
            // keeps in all), due to expire later than any run lasts (an expiry would tell the
            // room, and the count of deliveries would no longer add up).
            for (int k = 0; k <= kPlayersPerRoom; ++k) {
                const std::uint32_t link = server.Attach(std::make_shared<CountingLink>(delivered));
                send(link, Hello{"1.0", "P", 0, 0});
                if (k == 0)
                    send(link, CreateRoomRequest{name, {kPlayersPerRoom + 1, true, true, kSeatKept}, {}});
                else
                    send(link, JoinRoomRequest{name, {}});
                if (k < kPlayersPerRoom)
                    players.push_back(link);
                else
                    send(link, LeaveRoomRequest{true});
            }
            server.Advance(0);
        }
        for (int actor = 1; actor <= kPlayersPerRoom; ++actor)
            streams.push_back(Encode(StreamRequest{actor * net::kViewIdsPerActor + 1,
                                                   {Vector3{1, 0, 2}, Quaternion::identity}}).bytes);
        call = Encode(RpcRequest{1, "Hit", net::RpcTarget::Others, 0, {std::int32_t{7}}, 0}).bytes;
        // Warmed: past the Hello timeout (the server's one pass over every connection), the
        // allocator, the server's queues and the caches in their steady state.
        for (int s = 0; s < kWarmUpSeconds; ++s) Second();
    }
    // One second of the server's clock, frame by frame: on every sixth frame each player sends
    // its position update, on the first also a remote call to the others of its room. Each
    // frame handed in is a fresh copy of a few bytes, as a socket's reader makes one for each
    // frame it splits off; nothing else is done here but the server's work.
    void Second() {
        for (int f = 0; f < kFramesPerSecond; ++f) {
            if (f % (kFramesPerSecond / kUpdatesPerSecond) == 0)
                for (std::size_t i = 0; i < players.size(); ++i) server.Receive(players[i], streams[i % kPlayersPerRoom]);
            if (f == 0)
                for (std::uint32_t player : players) server.Receive(player, call);
            server.Advance(1.0 / kFramesPerSecond);
        }
    }
    static constexpr int kWarmUpSeconds = static_cast<int>(net::RoomServer::kHelloTimeout) + 1;
    static constexpr double kSeatKept = 1e9;
};

void BM_ServerRoomSecond(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    ServerWorld world(rooms);
    if (world.server.Rooms().size() != static_cast<std::size_t>(rooms) ||
        world.server.Rooms().front().playerCount != kPlayersPerRoom + 1) {
        state.SkipWithError("the rooms were not seated");
        return;
    }
    world.delivered = 0;
    // Timed on the thread's CPU clock, so that the time another process holds this CPU does
    // not count as the server's.
    for (auto _ : state) world.Second();
    // Every player's 10 updates and its call reach the 4 others of its room.
    const auto expected = static_cast<std::int64_t>(state.iterations()) * rooms * kPlayersPerRoom *
                          (kUpdatesPerSecond + 1) * (kPlayersPerRoom - 1);
    if (world.delivered != expected) state.SkipWithError("the server did not deliver every update and call");
    const double roomSeconds = static_cast<double>(rooms) * static_cast<double>(state.iterations());
    state.counters["per_room_second"] =
        benchmark::Counter(roomSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["deliveries/s"] = benchmark::Counter(static_cast<double>(world.delivered), benchmark::Counter::kIsRate);
}

double Seconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double ThreadCpuSeconds(std::thread& thread) {
    clockid_t clock;
    timespec ts{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A player of the TCP benchmark: a plain non-blocking loopback socket that its thread reads
// when epoll reports it readable, so that the players' own work and delay stay small beside
// the server's (the game's TcpLink polls an event loop of its own per link, once a frame).
class RawPlayer {
public:
    explicit RawPlayer(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        ok_ = fd_ >= 0 && setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0 &&
              connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
              fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK) == 0;
    }
    ~RawPlayer() {
        if (fd_ >= 0) close(fd_);
    }
    RawPlayer(const RawPlayer&) = delete;
    RawPlayer& operator=(const RawPlayer&) = delete;

    bool Ok() const { return ok_; }
    int Fd() const { return fd_; }
    // Queues the message and writes what the socket takes now.
    void Send(const net::wire::Message& message) {
        const wire_bytes body = net::wire::Encode(message).bytes;
        const auto prefix = net::FrameReader::Prefix(body.size());
        unsent_.insert(unsent_.end(), prefix.begin(), prefix.end());
        unsent_.insert(unsent_.end(), body.begin(), body.end());
        Flush();
    }
    void Flush() {
        while (ok_ && !unsent_.empty()) {
            const ssize_t n = write(fd_, unsent_.data(), unsent_.size());
            if (n < 0) {
                ok_ = errno == EAGAIN || errno == EINTR;
                return;
            }
            unsent_.erase(unsent_.begin(), unsent_.begin() + n);
        }
    }
    // Every message that has arrived, to each(message, time of its arrival).
    template <class Each>
    void Read(Each&& each) {
        std::array<std::uint8_t, 64 * 1024> buffer;
        Flush();
        while (ok_) {
            const ssize_t n = read(fd_, buffer.data(), buffer.size());
            if (n <= 0) {
                ok_ = n < 0 && (errno == EAGAIN || errno == EINTR);
                break;
            }
            const double now = Seconds(std::chrono::steady_clock::now());
            ok_ = reader_.Append({buffer.data(), static_cast<std::size_t>(n)});
            while (auto frame = reader_.Next())
                if (auto decoded = net::wire::Decode(*frame); decoded.message) each(*decoded.message, now);
            if (static_cast<std::size_t>(n) < buffer.size()) break;
        }
    }

private:
    int fd_;
    bool ok_ = false;
    net::FrameReader reader_;
    wire_bytes unsent_;
};

// The latency a stream update or remote call carries: its first value is the time it was sent.
std::optional<double> SentAt(const net::wire::Message& message) {
    const std::vector<net::Value>* values = nullptr;
    if (auto* s = std::get_if<net::wire::StreamEvent>(&message)) values = &s->values;
    if (auto* r = std::get_if<net::wire::RpcEvent>(&message)) values = &r->args;
    if (!values || values->empty()) return std::nullopt;
    if (const double* sent = std::get_if<double>(&values->front())) return *sent;
    return std::nullopt;
}

// The players run on two threads that sleep in epoll_wait between their sends and what
// arrives, so that together they use well under two CPUs and never crowd out the server's
// thread. They are not pinned: a thread held to one CPU waits whenever other work (a build)
// runs there, and that wait would count as latency. For the same reason they ask for short
// scheduling slices, as the server's thread does: players on devices of their own do not
// wait for a CPU that a build holds, so what is measured is the wait the server adds.
constexpr std::size_t kPlayerThreads = 2;
// After the last send of a second, how long the players keep reading what is on its way.
constexpr auto kSettle = std::chrono::milliseconds(50);

void BM_TcpRooms(benchmark::State& state) {
    using namespace net::wire;
    using Clock = std::chrono::steady_clock;
    const int rooms = static_cast<int>(state.range(0));
    // One socket a player in this process and one in the server.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    net::RoomServer server;
    std::string error;
    net::TcpServer::Options options;
    options.maxPerAddress = 0;  // every player comes from loopback
    auto tcp = net::TcpServer::Listen(server, options, error);
    if (!tcp) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread loop([&] { tcp->Run(); });
    auto stop = [&] {
        tcp->Stop();
        loop.join();
    };

    std::vector<std::unique_ptr<RawPlayer>> players;
    std::int64_t welcomed = 0;
    auto drain = [&] {
        for (auto& p : players)
            p->Read([&](const Message& m, double) { welcomed += std::holds_alternative<RoomJoined>(m) ? 1 : 0; });
    };
    auto waitSeated = [&] {
        for (int i = 0; i < 2000 && welcomed < static_cast<std::int64_t>(players.size()); ++i) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    for (int r = 0; r < rooms; ++r) {
        const std::string name = "MAIN " + std::to_string(r);
        // The room exists before its others join it.
        for (int k = 0; k < kPlayersPerRoom; ++k) {
            players.push_back(std::make_unique<RawPlayer>(tcp->Port()));
            players.back()->Send(Hello{"1.0", "P", 0, 0});
            if (k == 0)
                players.back()->Send(CreateRoomRequest{name, {kPlayersPerRoom, true, true, 0}, {}});
            else
                players.back()->Send(JoinRoomRequest{name, {}});
            if (k == 0) waitSeated();
        }
        waitSeated();
    }
    const bool connected = std::all_of(players.begin(), players.end(), [](const auto& p) { return p->Ok(); });
    if (!connected || welcomed < static_cast<std::int64_t>(players.size())) {
        stop();
        state.SkipWithError("the players were not seated");
        return;
    }
    // Each player thread waits on its own players' sockets.
    std::vector<int> polls(kPlayerThreads);
    for (std::size_t t = 0; t < kPlayerThreads; ++t) {
        polls[t] = epoll_create1(0);
        for (std::size_t i = t; i < players.size(); i += kPlayerThreads) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u64 = i;
            epoll_ctl(polls[t], EPOLL_CTL_ADD, players[i]->Fd(), &e);
        }
    }

    std::vector<double> latencies;
    std::vector<double> lateness;  // how late the players woke for their sends
    double cpu = 0, wall = 0;
    std::int64_t sent = 0;
    for (auto _ : state) {
        // One second: 10 position updates a player, and one remote call a player, each player
        // at its own moment of the tenth of a second, as players on their own devices would.
        const std::size_t n = players.size();
        const auto start = Clock::now() + std::chrono::milliseconds(2);
        const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(100)) / static_cast<std::int64_t>(n);
        std::vector<std::vector<double>> measured(kPlayerThreads);
        std::vector<std::vector<double>> late(kPlayerThreads);
        std::vector<std::int64_t> sends(kPlayerThreads);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < kPlayerThreads; ++t)
            threads.emplace_back([&, t] {
                net::AskForShortSlices();
                std::array<epoll_event, 256> ready;
                int tick = 0;
                std::size_t i = t;  // this thread's next player to send
                auto due = [&] { return start + std::chrono::milliseconds(100) * tick + slot * static_cast<std::int64_t>(i); };
                while (true) {
                    const auto now = Clock::now();
                    while (tick < kUpdatesPerSecond && now >= due()) {
                        const int actor = static_cast<int>(i % kPlayersPerRoom) + 1;
                        const double at = Seconds(Clock::now());
                        late[t].push_back(at - Seconds(due()));
                        players[i]->Send(StreamRequest{actor * net::kViewIdsPerActor + 1, {at, Vector3{1, 0, 2}}});
                        ++sends[t];
                        if (tick == static_cast<int>(i % kUpdatesPerSecond)) {
                            players[i]->Send(RpcRequest{1, "Hit", net::RpcTarget::Others, 0, {at}, at});
                            ++sends[t];
                        }
                        i += kPlayerThreads;
                        if (i >= n) {
                            i = t;
                            ++tick;
                        }
                    }
                    const auto next = tick < kUpdatesPerSecond ? due() : start + std::chrono::seconds(1) + kSettle;
                    if (tick == kUpdatesPerSecond && now >= next) break;
                    // Wakes for what arrives, and at the next send (at most 1 ms late).
                    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(next - now, Clock::duration{}));
                    const int count = epoll_wait(polls[t], ready.data(), static_cast<int>(ready.size()),
                                                 static_cast<int>(std::min<std::int64_t>(wait.count(), 1)));
                    for (int e = 0; e < count; ++e)
                        players[ready[static_cast<std::size_t>(e)].data.u64]->Read([&](const Message& m, double arrived) {
                            if (const std::optional<double> at = SentAt(m)) measured[t].push_back(arrived - *at);
                        });
                }
            });
        // The server's core over the second of sends, as the share of it the server's thread used.
        std::this_thread::sleep_until(start);
        const double cpuStart = ThreadCpuSeconds(loop);
        std::this_thread::sleep_until(start + std::chrono::seconds(1));
        cpu += ThreadCpuSeconds(loop) - cpuStart;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        for (auto& thread : threads) thread.join();
        for (const auto& m : measured) latencies.insert(latencies.end(), m.begin(), m.end());
        for (const auto& l : late) lateness.insert(lateness.end(), l.begin(), l.end());
        for (std::int64_t s : sends) sent += s;
    }
    for (int p : polls) close(p);
    stop();
    auto at = [](std::vector<double>& values, double q) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
    };
    const double load = wall > 0 ? cpu / wall : 0;
    state.counters["server_core"] = load;
    state.counters["rooms_per_core"] = load > 0 ? rooms / load : 0;
    state.counters["p50_ms"] = at(latencies, 0.50) * 1e3;
    state.counters["p99_ms"] = at(latencies, 0.99) * 1e3;
    // The machine's own share of those latencies: a player's thread that wakes late for a
    // send (up to 1 ms by its wait's rounding) waits as long for a CPU to read what arrives.
    state.counters["wake_late_p99_ms"] = at(lateness, 0.99) * 1e3;
    // Every send reaches the 4 others of its room; what did not arrive in time is missing.
    state.counters["deliveries"] = static_cast<double>(latencies.size());
    state.counters["missing"] = static_cast<double>(sent * (kPlayersPerRoom - 1)) - static_cast<double>(latencies.size());
}

BENCHMARK(BM_TcpRooms)->ArgName("rooms")->Arg(20)->Arg(100)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ServerRoomSecond)->ArgName("rooms")->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
