// Remote calls relayed through the in-process room server: rooms of five runtimes, each
// client sending calls to the others of its room every frame, every runtime stepped in turn.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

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

}

BENCHMARK_MAIN();
