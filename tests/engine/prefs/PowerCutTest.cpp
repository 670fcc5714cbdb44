#include "engine/prefs/Stores.h"

#include "ChangeScript.h"
#include "PowerCutVfs.h"
#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace engine::prefs {
namespace {

using testing::Apply;
using testing::ApplyAction;
using testing::Contents;
using testing::Draw;
using testing::IntegrityCheck;
using testing::PowerCutVfs;

// Enough actions for the log to be copied into the database more than once: the cut
// then lands in every phase of a checkpoint as well as between them.
constexpr int MaxChanges = 1500;
// Keys per kind of change: a database of a few hundred pages.
constexpr int KeysPerKind = 48;

int PowerCutRuns() {
    const char* text = std::getenv("STALLWEND_POWER_CUT_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 24;
}

struct Mode {
    const char* name;
    Durability durability;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class PrefsPowerCut : public ::testing::TestWithParam<Mode> {};

// Runs a script of actions (a few changes each, made together) on the stores over a simulated
// disk, cuts the power at a random write or sync, and reopens what the disk held: the database
// is whole, and it holds what some prefix of the script's whole actions left, no shorter than
// what the last sync of the log covered (and, where every change is synced, no shorter than
// the actions completed).
TEST_P(PrefsPowerCut, ReopenedStoreIsWholeAndHoldsAPrefixOfTheChanges) {
    const Durability durability = GetParam().durability;
    const int runs = PowerCutRuns();
    std::mt19937 parentRandom(durability == Durability::PowerLoss ? 20270101u : 20261231u);
    int cutDuringChanges = 0;
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = parentRandom();
        const double writebackRates[] = {0.0, 0.05, 0.5};
        const double writebackRate = writebackRates[parentRandom() % 3];
        // About 3.5 operations a change; some cuts land after the whole script.
        const std::uint64_t cutAfter = parentRandom() % (4 * MaxChanges);
        SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(seed) + ", write-back rate " +
                     std::to_string(writebackRate) + ", cut after " + std::to_string(cutAfter) + " operations");

        testing::TempFolder folder;
        std::vector<LogLine> keyMessages;
        Stores model(PlainStore::InMemory(), DeviceKey::LoadOrCreate(folder.Path(), keyMessages));
        int completed = 0;
        int syncedBy = 0;
        {
            PowerCutVfs vfs(seed, writebackRate);
            vfs.onLogSync = [&] { syncedBy = completed; };
            Runtime runtime;
            Runtime::Scope scope(runtime);
            auto stores = Stores::Open(folder.Path(), {durability});
            ASSERT_TRUE(stores->Plain().IsDurable());
            // The key made before the store reads as a save that was lost, which the loading
            // screen tells.
            stores->RecoveryTold();
            vfs.CutAfter(cutAfter);
            std::mt19937 random(seed);
            while (completed < MaxChanges && !vfs.Cut()) {
                ApplyAction(*stores, random, KeysPerKind);
                if (!vfs.Cut()) ++completed;
            }
            if (completed < MaxChanges) ++cutDuringChanges;
            vfs.CutNow();
            // Closing finds the power off too: nothing it writes reaches the disk.
            stores.reset();
            vfs.RestoreDisk();
        }

        const std::filesystem::path file = folder / PlainStore::FileName;
        Runtime runtime;
        Runtime::Scope scope(runtime);
        auto reopened = Stores::Open(folder.Path(), {durability});
        for (const auto& line : reopened->OpenMessages()) ASSERT_EQ(line.level, LogLevel::Info) << line.text;
        const auto found = Contents(reopened->Plain());
        for (const auto& entry : reopened->List()) EXPECT_FALSE(entry.tampered) << entry.key;
        reopened.reset();
        ASSERT_EQ(IntegrityCheck(file), "ok");

        const int floor = durability == Durability::PowerLoss ? completed : syncedBy;
        std::mt19937 random(seed);
        int prefix = 0;
        for (;; ++prefix) {
            if (prefix >= floor && Contents(model.Plain()) == found) break;
            ASSERT_LE(prefix, completed) << "the reopened store holds no prefix of the actions from " << floor
                                         << " to " << completed + 1;
            ApplyAction(model, random, KeysPerKind);
        }
    }
    // The cuts must really have interrupted scripts, not just followed finished ones.
    EXPECT_GT(cutDuringChanges, runs / 2);
}

// Cuts the power at a random write or sync while the stores make their last good copy: the
// copy's name then holds the copy before, whole, or (when the cut came after its last sync)
// the new one, whole; never a copy cut short. A damaged database then gives way to it.
TEST_P(PrefsPowerCut, InterruptedCopyNeverReplacesTheLastGoodOne) {
    const Durability durability = GetParam().durability;
    const int runs = PowerCutRuns();
    std::mt19937 parentRandom(durability == Durability::PowerLoss ? 20270202u : 20270303u);
    int cutShort = 0;
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = parentRandom();
        const double writebackRates[] = {0.0, 0.05, 0.5};
        const double writebackRate = writebackRates[parentRandom() % 3];
        // Where in the copy the cut lands, as a share of the operations the first copy took;
        // some cuts land after it.
        const double cutShare = std::uniform_real_distribution<double>(0.0, 1.25)(parentRandom);
        SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(seed) + ", write-back rate " +
                     std::to_string(writebackRate) + ", cut at " + std::to_string(cutShare) + " of a copy");

        testing::TempFolder folder;
        testing::TempFolder scratch;
        std::vector<std::pair<std::string, PrefValue>> before, after;
        bool cutDuringCopy = false;
        {
            PowerCutVfs vfs(seed, writebackRate);
            Runtime runtime;
            Runtime::Scope scope(runtime);
            auto stores = Stores::Open(folder.Path(), {durability, 180.0, 8});
            std::mt19937 random(seed);
            for (int i = 0; i < 300; ++i) Apply(*stores, Draw(random, KeysPerKind));
            const std::uint64_t start = vfs.Operations();
            testing::FinishCopy(*stores, 0);
            const auto copyOperations = static_cast<double>(vfs.Operations() - start);
            before = Contents(stores->Plain());
            for (int i = 0; i < 100; ++i) Apply(*stores, Draw(random, KeysPerKind));
            after = Contents(stores->Plain());
            vfs.CutAfter(static_cast<std::uint64_t>(cutShare * copyOperations));
            testing::FinishCopy(*stores, 180);
            cutDuringCopy = vfs.Cut();
            vfs.CutNow();
            stores.reset();
            vfs.RestoreDisk();
        }
        Runtime runtime;
        Runtime::Scope scope(runtime);
        const auto copied = Contents(*testing::OpenCopy(folder.Path(), scratch.Path()));
        if (cutDuringCopy) {
            EXPECT_TRUE(copied == before || copied == after) << "the copy holds neither state";
            if (copied == before) ++cutShort;
        } else {
            EXPECT_TRUE(copied == after) << "a copy the power let finish is in place";
        }

        // The log holds the store's pages too: both go.
        testing::WriteBytes(folder / PlainStore::FileName, std::string(4096, 'z'));
        std::filesystem::remove(folder / (std::string(PlainStore::FileName) + "-wal"));
        auto reopened = Stores::Open(folder.Path(), {durability});
        ASSERT_TRUE(reopened->Recovery().has_value());
        EXPECT_EQ(reopened->Recovery()->outcome, OpenRecovery::Outcome::Restored);
        EXPECT_TRUE(Contents(reopened->Plain()) == copied);
    }
    // The cuts must really have cut copies short, not just followed finished ones.
    EXPECT_GT(cutShort, runs / 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsPowerCut,
                         ::testing::Values(Mode{"Default", Durability::KilledProcess},
                                           Mode{"EveryChangeSynced", Durability::PowerLoss}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}
}
