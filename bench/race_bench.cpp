// One frame of an offline race of five (the player and four computer-driven horses) while the
// horses run the course: the median and p99 per frame in microseconds. The frames of the
// countdown and the results are run between races and not timed.
#include "core/tables/DifficultyCurves.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "core/hub/OversightModel.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"
#include "racing/states/StateReadyingUp.h"
#include "scenes/GameScenes.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    std::vector<double> micros;
    for (auto _ : state) {
        while (manager->rSM->GetActiveState() != RACESTATUS::ACTIVE) {
            if (manager->rSM->GetActiveState() == RACESTATUS::READYING_UP) startRace();
            runtime.Step(kFrame);
        }
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["horses"] = manager->HorseCount();
}

}

BENCHMARK(BM_OfflineRaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
