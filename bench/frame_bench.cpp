// One frame of a returning player's main scene, as a player's device runs it: the scene alone,
// with 1,000 and 10,000 idle objects (a transform and a renderer each), with 100 horses walking
// over the main map, and with those horses among 1,000 static boxes. Each frame is timed on its
// own (median and p99 in microseconds) and the heap allocations made inside it are counted by
// the operator new of this program. Every case times the same number of frames, so a short run
// and a long one describe the same frames; a case whose scene changed fails.
//
// The goals are ratios within one run, the cases they compare stepped in turn: the 100 horses
// at most 20 times the idle scene ("vs_idle"), the horses among the boxes at most 1.2 times the
// horses alone ("vs_no_boxes"), and no allocation in a frame of the settled scene, in every
// case and every game it steps. Each case's label says whether it met its goals and names
// those it missed.
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/farms/FarmModel.h"
#include "scenes/GameScenes.h"

#include "engine/core/Event.h"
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
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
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
namespace game = QuillmoorGames::Stallwend;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kMainScene = "MainScene";
// Long enough for the boot's fades, the router and the first second of the main scene.
constexpr int kBootFrames = 60 * 20;
// Settled: the scene has run long enough for what it does now and then to have happened once
// (a sound's first play, the splash pool grown to what the horses' walk through the water
// needs), so that its lists and pools have their working size.
constexpr int kSettleFrames = 40 * 60;
// The timed frames of every case: about 17 s of play, well inside the time after which an idle
// player is sent back to the main scene.
constexpr int kTimedFrames = 1000;
constexpr int kStableHorses = 3;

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

// A player back for another day: named, past the intro story and the tutorial, with horses in
// the stables and two farms growing food, playing offline.
void StoreReturningPlayer(Runtime& runtime) {
    auto& plain = runtime.GetPrefs();
    auto& arrays = runtime.GetArrayPrefs();
    auto& kept = runtime.GetProtectedPrefs();
    plain.SetString("Mode", "Game");
    kept.SetString("PlayerName", "Bench Rider");
    kept.SetBool("TutorialIsComplete", true);
    kept.SetBool("RacingTutorialIsDirty", true);
    arrays.SetBool("storyboard_isComplete", true);
    arrays.SetBool("KeepMainOffline", true);
    // The day's offers were shown on an earlier visit.
    kept.SetInt("OffersShownToday", 3);
    kept.SetString("LastShownOffer", DateText::ToStorage(DateTime::Today()));
    for (int slot = 0; slot < kStableHorses; ++slot)
        game::HorseDataManager::Instance().AddNewHorseData(slot, std::make_shared<game::HorseData>());
    arrays.SetIntArray(game::MainScene::FarmModel::FARM_LEVELS_KEY, {2, 1, 0, 0});
    std::vector<int> food(game::MainScene::FarmModel::NUM_OF_FOOD_SLOTS, game::MainScene::FarmModel::FARM_SLOT_EMPTY);
    std::vector<std::string> ready(game::MainScene::FarmModel::NUM_OF_FOOD_SLOTS);
    const std::string inAnHour = DateText::ToStorage(DateTime::Now().AddHours(1));
    for (int slot : {0, 1, game::MainScene::FarmModel::GetFoodSlotID(1, 0)}) {
        food[static_cast<std::size_t>(slot)] = 0;
        ready[static_cast<std::size_t>(slot)] = inAnHour;
    }
    arrays.SetIntArray(game::MainScene::FarmModel::FOOD_IN_SLOTS_KEY, food);
    arrays.SetStringArray(game::MainScene::FarmModel::FARM_FOOD_FINISH_TIMES, ready);
}

struct Game {
    Runtime runtime{RuntimeOptions{.seed = 7}};
    std::chrono::system_clock::time_point now{std::chrono::sys_days{std::chrono::year{2026} / 12 / 18}};
    int loads = 0;
    Subscription loadWatch;

    // The game's content and scenes, a device clock that moves with the frames, and the boot
    // of a returning player up to the main scene, settled.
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
        StoreReturningPlayer(runtime);
        loadWatch = runtime.GetSceneManager().sceneLoaded.Subscribe([this](Scene&) { ++loads; });
        runtime.GetSceneManager().LoadScene(stallwend::scenes::kBootScene);
        for (int i = 0; i < kBootFrames && !InMainScene(); ++i) Step();
        if (!InMainScene()) return false;
        Settle();
        return true;
    }
    bool InMainScene() { return runtime.GetSceneManager().GetActiveScene().name == kMainScene; }
    void Step() {
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(kFrame));
        runtime.Step(kFrame);
    }
    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) Step();
    }

    bool AddIdleObjects(int count) {
        Runtime::Scope scope(runtime);
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Idle " + std::to_string(i));
            if (object.scene().name != kMainScene) return false;
            object.transform().SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
            object.AddComponent<render::MeshRenderer>();
        }
        return true;
    }

    bool AddWalkingHorses(int count) {
        Runtime::Scope scope(runtime);
        auto graph = nav::NavMeshData::Load((stallwend::scenes::ContentDir() / "nav" / "MainScene.json").string());
        if (!graph) return false;
        nav::NavMesh::SetData(std::move(graph));
        const std::string model = game::HorseSpawner::TemplateName(game::HorseBreed::Horse_Clydesdale, true);
        for (int i = 0; i < count; ++i) {
            const Vector3 at(-50.0f + static_cast<float>(i % 10) * 10.0f, 0, -20.0f + static_cast<float>(i / 10) * 7.0f);
            GameObject* horse = Object::Instantiate(model, at, Quaternion::identity);
            if (!horse || horse->scene().name != kMainScene) return false;
            horse->AddComponent<Wander>();
        }
        return true;
    }

    // Posts and crates standing on the map, 40 by 25 of them over the horses' ground.
    bool AddStaticBoxes(int count) {
        Runtime::Scope scope(runtime);
        for (int i = 0; i < count; ++i) {
            GameObject& box = GameObject::Create("Static box " + std::to_string(i));
            if (box.scene().name != kMainScene) return false;
            box.transform().SetPosition(Vector3(-55.0f + 2.75f * static_cast<float>(i % 40), 0.5f,
                                                -25.0f + 3.2f * static_cast<float>(i / 40 % 25)));
            box.transform().SetRotation(Quaternion::Euler(0, static_cast<float>(i * 37 % 90), 0));
            box.AddComponent<BoxCollider>().size = Vector3(0.4f, 1.0f, 0.4f);
        }
        return true;
    }
};

// The figures of one game's timed frames.
struct Frames {
    std::vector<double> micros;
    std::uint64_t allocated = 0;

    double At(double q) const {
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
    }
    double Median() const { return At(0.5); }
};

// Times a frame of each game in turn, each on its own with what it allocates. The games must
// stay in the main scene they were settled in: an error otherwise.
bool TimeFrames(benchmark::State& state, const std::vector<Game*>& games, std::vector<Frames>& frames) {
    frames.assign(games.size(), {});
    std::vector<const Scene*> scenes;
    std::vector<int> loads;
    for (Game* game : games) {
        if (!game->InMainScene()) {
            state.SkipWithError("the game is not in the main scene before its timed frames");
            return false;
        }
        scenes.push_back(&game->runtime.GetSceneManager().GetActiveScene());
        loads.push_back(game->loads);
    }
    for (Frames& f : frames) f.micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        for (std::size_t g = 0; g < games.size(); ++g) {
            const std::uint64_t before = allocations.load(std::memory_order_relaxed);
            const auto start = std::chrono::steady_clock::now();
            games[g]->Step();
            const auto end = std::chrono::steady_clock::now();
            frames[g].allocated += allocations.load(std::memory_order_relaxed) - before;
            frames[g].micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    for (std::size_t g = 0; g < games.size(); ++g) {
        if (!games[g]->InMainScene() || &games[g]->runtime.GetSceneManager().GetActiveScene() != scenes[g] ||
            games[g]->loads != loads[g]) {
            state.SkipWithError("the scene changed during the timed frames");
            return false;
        }
    }
    return !frames.front().micros.empty();
}

constexpr double kHorsesVsIdle = 20.0;
constexpr double kBoxesVsNoBoxes = 1.2;

double AllocationsPerFrame(const Frames& frames) {
    return static_cast<double>(frames.allocated) / static_cast<double>(frames.micros.size());
}

// The goals a case missed, as its label shows them.
class Goals {
public:
    void AtMost(const char* figure, double value, double goal) {
        if (value <= goal) return;
        if (!missed_.empty()) missed_ += ", ";
        char text[64];
        std::snprintf(text, sizeof text, "%s %g > %g", figure, value, goal);
        missed_ += text;
    }

    void Label(benchmark::State& state) const { state.SetLabel(missed_.empty() ? "goals met" : "goals missed: " + missed_); }

private:
    std::string missed_;
};

// The first game's figures.
void Report(benchmark::State& state, Goals& goals, Game& game, const Frames& frames) {
    state.counters["median_us"] = frames.Median();
    state.counters["p99_us"] = frames.At(0.99);
    state.counters["allocs/frame"] = AllocationsPerFrame(frames);
    state.counters["components"] = static_cast<double>(game.runtime.GetLifecycle().Components().size());
    goals.AtMost("allocs/frame", AllocationsPerFrame(frames), 0);
}

bool Boot(benchmark::State& state, Game& game) {
    if (game.Boot()) return true;
    state.SkipWithError("the boot did not reach the main scene");
    return false;
}

bool AddHorses(benchmark::State& state, Game& game, int count) {
    if (game.AddWalkingHorses(count)) return true;
    state.SkipWithError("the horses could not be placed on the main map");
    return false;
}

void BM_MainSceneFrame(benchmark::State& state) {
    Game game;
    if (!Boot(state, game)) return;
    if (!game.AddIdleObjects(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the idle objects are not in the main scene");
        return;
    }
    game.Settle();
    std::vector<Frames> frames;
    if (!TimeFrames(state, {&game}, frames)) return;
    Goals goals;
    Report(state, goals, game, frames[0]);
    goals.Label(state);
}

// The horses' frames against the idle scene's, stepped in turn.
void BM_MainSceneFrameWithWalkingHorses(benchmark::State& state) {
    Game horses, idle;
    if (!Boot(state, horses) || !Boot(state, idle) || !AddHorses(state, horses, static_cast<int>(state.range(0)))) return;
    // Both as long, so that the idle scene is as settled as the idle case's.
    horses.Settle();
    idle.Settle();
    std::vector<Frames> frames;
    if (!TimeFrames(state, {&horses, &idle}, frames)) return;
    Goals goals;
    Report(state, goals, horses, frames[0]);
    state.counters["idle_median_us"] = frames[1].Median();
    state.counters["idle_allocs/frame"] = AllocationsPerFrame(frames[1]);
    state.counters["vs_idle"] = frames[0].Median() / frames[1].Median();
    goals.AtMost("idle_allocs/frame", AllocationsPerFrame(frames[1]), 0);
    goals.AtMost("vs_idle", frames[0].Median() / frames[1].Median(), kHorsesVsIdle);
    goals.Label(state);
}

// The horses among static boxes against the same horses without them, stepped in turn.
void BM_MainSceneFrameWithWalkingHorsesAmongBoxes(benchmark::State& state) {
    Game boxes, plain;
    const int count = static_cast<int>(state.range(0));
    if (!Boot(state, boxes) || !Boot(state, plain) || !AddHorses(state, boxes, count) || !AddHorses(state, plain, count))
        return;
    if (!boxes.AddStaticBoxes(static_cast<int>(state.range(1)))) {
        state.SkipWithError("the boxes are not in the main scene");
        return;
    }
    boxes.Settle();
    plain.Settle();
    std::vector<Frames> frames;
    if (!TimeFrames(state, {&boxes, &plain}, frames)) return;
    Goals goals;
    Report(state, goals, boxes, frames[0]);
    state.counters["no_boxes_median_us"] = frames[1].Median();
    state.counters["no_boxes_allocs/frame"] = AllocationsPerFrame(frames[1]);
    state.counters["vs_no_boxes"] = frames[0].Median() / frames[1].Median();
    goals.AtMost("no_boxes_allocs/frame", AllocationsPerFrame(frames[1]), 0);
    goals.AtMost("vs_no_boxes", frames[0].Median() / frames[1].Median(), kBoxesVsNoBoxes);
    goals.Label(state);
}

BENCHMARK(BM_MainSceneFrame)->ArgName("idle")->Arg(0)->Arg(1000)->Arg(10000)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWithWalkingHorses)->ArgName("horses")->Arg(100)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWithWalkingHorsesAmongBoxes)
    ->ArgNames({"horses", "boxes"})
    ->Args({100, 1000})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
