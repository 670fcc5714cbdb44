// One frame of the main scene after boot, as a player's device runs it: the scene alone, with
// 1,000 and 10,000 idle objects (a transform and a renderer each) and with 100 horses walking
// over the main map. Each frame is timed on its own (median and p99 in microseconds) and the
// heap allocations made inside it are counted by the operator new of this program.
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseData.h"
#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/UnbiasedClock.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/prefs/PlainStore.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
// Every allocation of the program; a frame's share is the difference across its Step.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
// Long enough for the boot's fades, the router and the first second of the main scene.
constexpr int kBootFrames = 60 * 20;
constexpr int kSettleFrames = 120;

// Walks its horse between random points of the main map, as a patrolling horse does.
class Wander final : public Behaviour {
public:
    void Start() override { agent_ = GetComponent<nav::NavMeshAgent>(); }
    void Update() override {
        nav::NavMeshAgent* agent = agent_.Get();
        if (!agent || agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 1.0f)) return;
        Random& random = runtime().GetRandom();
        agent->SetDestination(Vector3(random.Range(-55.0f, 55.0f), 0, random.Range(-25.0f, 55.0f)));
    }

private:
    Ref<nav::NavMeshAgent> agent_;
};

struct Game {
    Runtime runtime{RuntimeOptions{.seed = 7}};
    std::chrono::system_clock::time_point now{std::chrono::sys_days{std::chrono::year{2026} / 12 / 18}};

    // The game's content and scenes, a device clock that moves with the frames, and the
    // boot of a first launch up to the main scene.
    bool Boot() {
        Runtime::Scope scope(runtime);
        runtime.Single<device::UnbiasedClock>().SetSources([this] { return now; },
                                                           [this] {
                                                               return std::chrono::steady_clock::time_point{
                                                                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                       now.time_since_epoch())};
                                                           });
        stallwend::scenes::LoadGameContent(runtime);
        stallwend::scenes::RegisterGameScenes(runtime);
        runtime.GetSceneManager().LoadScene(stallwend::scenes::kBootScene);
        for (int i = 0; i < kBootFrames && runtime.GetSceneManager().GetActiveScene().name != "MainScene"; ++i) Step();
        if (runtime.GetSceneManager().GetActiveScene().name != "MainScene") return false;
        Settle();
        return true;
    }
    void Step() {
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(kFrame));
        runtime.Step(kFrame);
    }
    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) Step();
    }

    void AddIdleObjects(int count) {
        Runtime::Scope scope(runtime);
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Idle " + std::to_string(i));
            object.transform().SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
            object.AddComponent<render::MeshRenderer>();
        }
    }

    bool AddWalkingHorses(int count) {
        Runtime::Scope scope(runtime);
        auto graph = nav::NavMeshData::Load((stallwend::scenes::ContentDir() / "nav" / "MainScene.json").string());
        if (!graph) return false;
        nav::NavMesh::SetData(std::move(graph));
        const std::string model =
            QuillmoorGames::Stallwend::HorseSpawner::TemplateName(QuillmoorGames::Stallwend::HorseBreed::Horse_Clydesdale, true);
        for (int i = 0; i < count; ++i) {
            const Vector3 at(-50.0f + static_cast<float>(i % 10) * 10.0f, 0, -20.0f + static_cast<float>(i / 10) * 7.0f);
            GameObject* horse = Object::Instantiate(model, at, Quaternion::identity);
            if (!horse) return false;
            horse->AddComponent<Wander>();
        }
        return true;
    }
};

// Times each frame on its own and counts what it allocates.
void RunFrames(benchmark::State& state, Game& game) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        const auto end = std::chrono::steady_clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * static_cast<double>(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(micros.size());
    state.counters["components"] = static_cast<double>(game.runtime.GetLifecycle().Components().size());
}

void BM_MainSceneFrame(benchmark::State& state) {
    Game game;
    if (!game.Boot()) {
        state.SkipWithError("the boot did not reach the main scene");
        return;
    }
    game.AddIdleObjects(static_cast<int>(state.range(0)));
    game.Settle();
    RunFrames(state, game);
}

void BM_MainSceneFrameWithWalkingHorses(benchmark::State& state) {
    Game game;
    if (!game.Boot()) {
        state.SkipWithError("the boot did not reach the main scene");
        return;
    }
    if (!game.AddWalkingHorses(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the horses could not be placed on the main map");
        return;
    }
    game.Settle();
    RunFrames(state, game);
}

BENCHMARK(BM_MainSceneFrame)->ArgName("idle")->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWithWalkingHorses)->ArgName("horses")->Arg(100)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
