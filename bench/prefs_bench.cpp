// The cost of one change on the durable store against a memory-only store, of one player
// action's changes stored together, and of reopening a store of 2,000 keys. The goal is a
// median change of 20 µs or less.
#include "engine/core/Runtime.h"
#include "engine/prefs/ChangeGroup.h"
#include "engine/prefs/Stores.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::prefs::Durability;
using engine::prefs::Stores;

// A fresh folder under $TMPDIR or /tmp. Where /tmp is a tmpfs, point TMPDIR at a disk:
// the durable figures would otherwise leave out the file system.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

enum class Kind { Memory, Durable, PowerLoss };

// Roughly what a player's stores hold: the horse records, the per-slot arrays, dates
// and settings (about 600 keys).
void FillLikeAGame(Stores& stores) {
    for (int slot = 0; slot < 20; ++slot)
        for (int field = 0; field < 14; ++field)
            stores.Protected().SetInt("HorseData_" + std::to_string(slot) + "_Field" + std::to_string(field),
                                      slot * field);
    for (int i = 0; i < 30; ++i) stores.Arrays().SetIntArray("IntArray" + std::to_string(i), std::vector<int>(20, i));
    for (int i = 0; i < 10; ++i)
        stores.Arrays().SetStringArray("Dates" + std::to_string(i),
                                       std::vector<std::string>(20, "12/18/2026 2:03:27 PM"));
    for (int i = 0; i < 250; ++i) stores.Plain().SetInt("Setting" + std::to_string(i), i);
}

// Opens the store under test over a game's worth of keys; its open messages (a first
// run) go to a runtime's record.
struct Subject {
    explicit Subject(Kind kind) {
        engine::Runtime::Scope scope(runtime);
        const Durability durability = kind == Kind::PowerLoss ? Durability::PowerLoss : Durability::KilledProcess;
        stores = kind == Kind::Memory ? Stores::InMemory() : Stores::Open(folder.path, {durability});
        FillLikeAGame(*stores);
    }
    engine::Runtime runtime;
    BenchFolder folder;
    std::unique_ptr<Stores> stores;
};

// Times every change on its own. The goal is on the median change: the mean also carries
// the rare checkpoint, which copies the log into the database and syncs both.
class Latencies {
public:
    template <class Change> void Time(Change&& change) {
        const auto start = std::chrono::steady_clock::now();
        change();
        nanos_.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (nanos_.empty()) return;
        std::sort(nanos_.begin(), nanos_.end());
        const auto at = [&](double q) { return nanos_[static_cast<std::size_t>(q * static_cast<double>(nanos_.size() - 1))] / 1000.0; };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = nanos_.back() / 1000.0;
    }

private:
    std::vector<double> nanos_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("HorseData_" + std::to_string(i % 20) + "_Field" + std::to_string(i));
    return keys;
}

void SetInt(benchmark::State& state, Kind kind) {
    Subject subject(kind);
    auto& plain = subject.stores->Plain();
    const auto keys = Keys(64);
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        latencies.Time([&] { plain.SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i); });
        ++i;
    }
    latencies.Report(state);
}

// The game's most common change: a protected int that already exists (a bank's total).
// A new key costs more: the record of the protected keys is written with it.
void SetProtectedInt(benchmark::State& state, Kind kind) {
    Subject subject(kind);
    auto& protectedStore = subject.stores->Protected();
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i)
        keys.push_back("HorseData_" + std::to_string(i % 20) + "_Field" + std::to_string(i % 14));
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        latencies.Time([&] { protectedStore.SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i); });
        ++i;
    }
    latencies.Report(state);
}

void SetIntArray20(benchmark::State& state, Kind kind) {
    Subject subject(kind);
    auto& arrays = subject.stores->Arrays();
    std::vector<int> energy(20, 0);
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        energy[static_cast<std::size_t>(i) % energy.size()] = i;
        latencies.Time([&] { arrays.SetIntArray("Energy", energy); });
        ++i;
    }
    latencies.Report(state);
}

// A player action as the game stores it: the frame's changes (a protected total, its array, a
// date and a setting) in one group, written as one transaction when the group ends.
void ActionOfFourChanges(benchmark::State& state, Kind kind) {
    Subject subject(kind);
    auto& stores = *subject.stores;
    std::vector<int> levels(20, 0);
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        levels[static_cast<std::size_t>(i) % levels.size()] = i;
        latencies.Time([&] {
            engine::prefs::ChangeGroup action(stores.Plain());
            stores.Protected().SetInt("HorseData_0_Field1", i);
            stores.Arrays().SetIntArray("IntArray0", levels);
            stores.Plain().SetString("Dates0", std::to_string(i));
            stores.Plain().SetInt("Setting0", i);
        });
        ++i;
    }
    latencies.Report(state);
}

void Reopen2000(benchmark::State& state) {
    BenchFolder folder;
    engine::Runtime runtime;
    engine::Runtime::Scope scope(runtime);
    {
        auto stores = Stores::Open(folder.path);
        const auto keys = Keys(2000);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            switch (i % 4) {
            case 0: stores->Plain().SetInt(keys[i], static_cast<int>(i)); break;
            case 1: stores->Plain().SetString(keys[i], "12/18/2026 2:03:27 PM"); break;
            case 2: stores->Arrays().SetIntArray(keys[i], std::vector<int>(20, static_cast<int>(i))); break;
            case 3: stores->Protected().SetInt(keys[i], static_cast<int>(i)); break;
            }
        }
    }
    for (auto _ : state) {
        auto stores = Stores::Open(folder.path);
        benchmark::DoNotOptimize(stores->Plain().HasKey("HorseData_0_Field0"));
        // Closing copies the log into the database and syncs both: a cost paid when the
        // game ends, not while the player waits for it to start.
        state.PauseTiming();
        stores.reset();
        state.ResumeTiming();
    }
}

}

BENCHMARK_CAPTURE(SetInt, Durable, Kind::Durable);
BENCHMARK_CAPTURE(SetInt, Memory, Kind::Memory);
BENCHMARK_CAPTURE(SetInt, DurablePowerLoss, Kind::PowerLoss)->Iterations(200);
BENCHMARK_CAPTURE(SetProtectedInt, Durable, Kind::Durable);
BENCHMARK_CAPTURE(SetProtectedInt, Memory, Kind::Memory);
BENCHMARK_CAPTURE(SetIntArray20, Durable, Kind::Durable);
BENCHMARK_CAPTURE(SetIntArray20, Memory, Kind::Memory);
BENCHMARK_CAPTURE(ActionOfFourChanges, Durable, Kind::Durable);
BENCHMARK_CAPTURE(ActionOfFourChanges, Memory, Kind::Memory);
BENCHMARK(Reopen2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
