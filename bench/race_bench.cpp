// One frame of an offline race of five (the player and four computer-driven horses) while the
// horses run the course: the median and p99 per frame in microseconds, and how far a horse ran
// in a timed frame. Only frames of an active race whose five horses are all still running are
// timed; the frames of the countdown, the finish and the results are run between races and not
// timed. A timed frame that leaves the race stopped, or with a horse gone, fails the benchmark.
#include "core/tables/DifficultyCurves.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "core/hub/OversightModel.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"
#include "racing/states/StateReadyingUp.h"
#include "scenes/GameScenes.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace RacingScripts;
constexpr double kFrame = 1.0 / 60.0;

void BM_OfflineRaceFrame(benchmark::State& state) {
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 3});
    engine::Runtime::Scope scope(runtime);
    stallwend::scenes::RegisterGameScenes(runtime);
    stallwend::scenes::LoadGameContent(runtime);
    runtime.GetPrefs().SetString("Mode", "Game");
    // A racer past the first race's tutorial, so every frame is a race's own.
    runtime.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
    runtime.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[9]);
    QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
    auto& client = runtime.Single<engine::net::Client>();
    client.SetOfflineMode(true);
    client.CreateRoom("RACE 000001 Bench");
    runtime.GetPrefs().SetInt("gamemode", 2);
    runtime.GetSceneManager().LoadScene("RacingScene");
    auto* manager = engine::Object::FindObjectOfType<RaceManager>();
    if (!manager) {
        state.SkipWithError("the race scene has no race manager");
        return;
    }
    // Each race needs its energy; the bench gives it before every start.
    const auto startRace = [&] {
        manager->oversightModel->GiveMaxEnergyToCurrentHorse();
        manager->rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown();
    };
    constexpr int kHorses = RaceManager::MAX_LANES;
    const auto horseAt = [&](int i) -> RaceHorseController& { return *manager->horsesOnCourse[static_cast<std::size_t>(i)].Get(); };
    std::array<engine::Vector3, kHorses> from{};
    // The race is on with its five horses on the course; with running, none has finished yet.
    const auto racing = [&](bool running) {
        if (manager->rSM->GetActiveState() != RACESTATUS::ACTIVE || manager->HorseCount() != kHorses) return false;
        for (int i = 0; i < kHorses; ++i) {
            const RaceHorseController* horse = manager->horsesOnCourse[static_cast<std::size_t>(i)].Get();
            if (!horse || (running && horse->hasCrossedFinishLine)) return false;
        }
        return true;
    };
    // Up to a minute of play between two timed frames: the rest of a race, its results, the
    // countdown of the next.
    constexpr int kMaxUntimedFrames = 60 * 60;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    double ran = 0;
    for (auto _ : state) {
        for (int untimed = 0; !racing(true); ++untimed) {
            if (untimed == kMaxUntimedFrames) {
                state.SkipWithError("no race of five horses got under way");
                return;
            }
            if (manager->rSM->GetActiveState() == RACESTATUS::READYING_UP) startRace();
            runtime.Step(kFrame);
        }
        for (int i = 0; i < kHorses; ++i) from[static_cast<std::size_t>(i)] = horseAt(i).transform().position();
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!racing(false)) {
            state.SkipWithError("a timed frame left the race stopped or a horse off the course");
            return;
        }
        for (int i = 0; i < kHorses; ++i)
            ran += engine::Vector3::Distance(from[static_cast<std::size_t>(i)], horseAt(i).transform().position());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["horses"] = manager->HorseCount();
    state.counters["m/horse/frame"] = micros.empty() ? 0.0 : ran / kHorses / static_cast<double>(micros.size());
}

}

BENCHMARK(BM_OfflineRaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
