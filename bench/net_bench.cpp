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
#include "engine/net/RoomServer.h"
#include "engine/net/TcpLink.h"
#include "engine/net/TcpServer.h"
#include "engine/net/Wire.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace engine;
using wire_bytes = net::wire::Bytes;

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
constexpr std::size_t kClientThreads = 4;
constexpr int kUpdatesPerSecond = 10;

struct ServerWorld {
    net::RoomServer server;
    std::vector<std::shared_ptr<net::Transport>> players;  // 5 a room, actor numbers 1 to 5
    std::vector<std::shared_ptr<net::Transport>> leavers;  // one a room, seated inactive
    std::vector<wire_bytes> streams;                       // each player's position update
    wire_bytes call;
    std::int64_t delivered = 0;

    explicit ServerWorld(int rooms) {
        using namespace net::wire;
        auto send = [](net::Transport& link, const Message& m) { link.Send(Encode(m).bytes); };
        for (int r = 0; r < rooms; ++r) {
            const std::string name = "MAIN " + std::to_string(r);
            for (int k = 0; k <= kPlayersPerRoom; ++k) {
                auto link = server.Open();
                send(*link, Hello{"1.0", "P", 0, 0});
                if (k == 0)
                    send(*link, CreateRoomRequest{name, {kPlayersPerRoom + 1, true, true, 3600.0}, {}});
                else
                    send(*link, JoinRoomRequest{name, {}});
                (k < kPlayersPerRoom ? players : leavers).push_back(link);
            }
            send(*leavers.back(), LeaveRoomRequest{true});
            server.Advance(0);
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            const int actor = static_cast<int>(i % kPlayersPerRoom) + 1;
            streams.push_back(Encode(StreamRequest{actor * net::kViewIdsPerActor + 1,
                                                   {Vector3{1, 0, 2}, Quaternion::identity}}).bytes);
        }
        call = Encode(RpcRequest{1, "Hit", net::RpcTarget::Others, 0, {std::int32_t{7}}, 0}).bytes;
        Second();
    }
    // One second of the server's clock, frame by frame, the players reading what reaches them
    // after each frame; answers the time the server took (the players' sends, which the
    // server handles as they arrive, and its advances), not the players' reads.
    double Second() {
        using Clock = std::chrono::steady_clock;
        Clock::duration spent{};
        for (int f = 0; f < kFramesPerSecond; ++f) {
            const auto start = Clock::now();
            if (f % (kFramesPerSecond / kUpdatesPerSecond) == 0)
                for (std::size_t i = 0; i < players.size(); ++i) players[i]->Send(streams[i]);
            if (f == 0)
                for (auto& p : players) p->Send(call);
            server.Advance(1.0 / kFramesPerSecond);
            spent += Clock::now() - start;
            for (auto& p : players)
                while (p->Receive()) ++delivered;
        }
        return std::chrono::duration<double>(spent).count();
    }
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
    for (auto _ : state) state.SetIterationTime(world.Second());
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

void BM_TcpRooms(benchmark::State& state) {
    using namespace net::wire;
    using Clock = std::chrono::steady_clock;
    const int rooms = static_cast<int>(state.range(0));
    // Two sockets a player in this one process.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    net::RoomServer server;
    std::string error;
    auto tcp = net::TcpServer::Listen(server, {"127.0.0.1", 0}, error);
    if (!tcp) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::uint16_t port = tcp->Port();
    std::thread loop([&] { tcp->Run(); });

    std::vector<std::unique_ptr<net::TcpLink>> players;
    auto send = [](net::TcpLink& link, const Message& m) { link.Send(Encode(m).bytes); };
    std::int64_t welcomed = 0;
    // What reached one player; the latency of each update or call it carries when asked.
    auto read = [&](net::TcpLink& link, std::vector<double>& latencies, bool measure = true) {
        while (auto frame = link.Receive()) {
            const double now = Seconds(Clock::now());
            DecodeResult d = Decode(frame->bytes);
            if (!d.message) continue;
            if (!measure && std::holds_alternative<RoomJoined>(*d.message)) ++welcomed;
            const std::vector<net::Value>* values = nullptr;
            if (auto* s = std::get_if<StreamEvent>(&*d.message)) values = &s->values;
            if (auto* r = std::get_if<RpcEvent>(&*d.message)) values = &r->args;
            if (measure && values && !values->empty())
                if (const double* sent = std::get_if<double>(&values->front())) latencies.push_back(now - *sent);
        }
    };
    std::vector<double> unused;
    auto drain = [&] {
        for (auto& p : players) read(*p, unused, false);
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
        players.push_back(std::make_unique<net::TcpLink>("127.0.0.1", port));
        send(*players.back(), Hello{"1.0", "P", 0, 0});
        send(*players.back(), CreateRoomRequest{name, {kPlayersPerRoom, true, true, 0}, {}});
        waitSeated();
        for (int k = 1; k < kPlayersPerRoom; ++k) {
            players.push_back(std::make_unique<net::TcpLink>("127.0.0.1", port));
            send(*players.back(), Hello{"1.0", "P", 0, 0});
            send(*players.back(), JoinRoomRequest{name, {}});
        }
        waitSeated();
    }
    if (welcomed < static_cast<std::int64_t>(players.size())) {
        tcp->Stop();
        loop.join();
        state.SkipWithError("the players were not seated");
        return;
    }

    std::vector<double> latencies;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds(loop);
        const auto start = Clock::now();
        // One second: 10 position updates a player, and one remote call a player, each player
        // at its own moment of the tenth of a second, as players on their own devices would.
        // The players are shared among a few threads, so that reading them adds little delay.
        const std::size_t n = players.size();
        const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(100)) / n;
        std::vector<std::vector<double>> measured(kClientThreads);
        std::vector<std::thread> clients;
        for (std::size_t t = 0; t < kClientThreads; ++t)
            clients.emplace_back([&, t] {
                std::size_t next = t;  // tick * n + player, this thread's players only
                while (next < n * kUpdatesPerSecond || Clock::now() < start + std::chrono::seconds(1)) {
                    for (; next < n * kUpdatesPerSecond; next += kClientThreads) {
                        const std::size_t tick = next / n, i = next % n;
                        if (Clock::now() < start + std::chrono::milliseconds(100 * tick) + slot * i) break;
                        const int actor = static_cast<int>(i % kPlayersPerRoom) + 1;
                        const double now = Seconds(Clock::now());
                        send(*players[i], StreamRequest{actor * net::kViewIdsPerActor + 1, {now, Vector3{1, 0, 2}}});
                        if (tick == i % kUpdatesPerSecond)
                            send(*players[i], RpcRequest{1, "Hit", net::RpcTarget::Others, 0, {now}, now});
                    }
                    for (std::size_t i = t; i < n; i += kClientThreads) read(*players[i], measured[t]);
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
            });
        for (auto& c : clients) c.join();
        for (const auto& m : measured) latencies.insert(latencies.end(), m.begin(), m.end());
        cpu += ThreadCpuSeconds(loop) - cpuStart;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
    }
    tcp->Stop();
    loop.join();
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    const double load = wall > 0 ? cpu / wall : 0;
    state.counters["server_core"] = load;
    state.counters["rooms_per_core"] = load > 0 ? rooms / load : 0;
    state.counters["p50_ms"] = at(0.50) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["deliveries"] = static_cast<double>(latencies.size());
}

BENCHMARK(BM_TcpRooms)->ArgName("rooms")->Arg(20)->Arg(100)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ServerRoomSecond)->ArgName("rooms")->Arg(20)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
