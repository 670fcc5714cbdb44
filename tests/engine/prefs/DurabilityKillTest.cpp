#include "engine/prefs/FileSync.h"
#include "engine/prefs/Stores.h"

#include "ChangeScript.h"
#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::prefs {
namespace {

using testing::ApplyAction;
using testing::Contents;

// Far more than a kill lets through: the actions take microseconds each, and a parent on a
// busy machine may read the reports late; a child must still be in its script when the kill lands.
constexpr int MaxChanges = 2000;

// The child: opens the stores and runs its script of actions, reporting each once it is
// done. It never returns into the test framework.
[[noreturn]] void RunChild(const std::filesystem::path& folder, unsigned seed, int report) {
    try {
        Runtime runtime;
        Runtime::Scope scope(runtime);
        auto stores = Stores::Open(folder);
        std::mt19937 random(seed);
        for (std::uint32_t i = 0; i < MaxChanges; ++i) {
            ApplyAction(*stores, random);
            if (!WriteAll(report, &i, sizeof i)) _exit(3);
        }
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

int KillRuns() {
    const char* text = std::getenv("STALLWEND_KILL_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 200;
}

// A kill keeps every action reported done and the one being made either whole or not at all,
// never some of its changes.
TEST(PrefsDurability, EveryReportedActionSurvivesSigkillAndNoneIsKeptInPart) {
    testing::TempFolder folder;
    const int runs = KillRuns();
    std::mt19937 parentRandom(20261218u);
    // The model replays the reported changes in memory under the children's device key.
    std::vector<LogLine> keyMessages;
    Stores model(PlainStore::InMemory(), DeviceKey::LoadOrCreate(folder.Path(), keyMessages));
    // The game makes its device key with its first store, so the folder holds both from the start
    // (a key without its store is a save that was lost, which the loading screen tells).
    {
        Runtime runtime;
        Runtime::Scope scope(runtime);
        Stores::Open(folder.Path())->RecoveryTold();
    }
    int killedDuringChanges = 0;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const unsigned seed = parentRandom();
        // Most kills land after a random number of reported changes; the rest at a random
        // moment from the start, which includes the open itself.
        const bool early = parentRandom() % 4 == 0;
        const int killAfter = static_cast<int>(parentRandom() % 80);
        const int sleepMicros = static_cast<int>(parentRandom() % 3000);

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunChild(folder.Path(), seed, pipeFds[1]);
        }
        close(pipeFds[1]);

        if (early) {
            usleep(static_cast<useconds_t>(sleepMicros));
            kill(child, SIGKILL);
        }
        int reported = 0;
        std::uint32_t index = 0;
        for (;;) {
            const ssize_t n = read(pipeFds[0], &index, sizeof index);
            if (n < 0 && errno == EINTR) continue;
            if (n != static_cast<ssize_t>(sizeof index)) break;
            ++reported;
            if (!early && reported == killAfter + 1) kill(child, SIGKILL);
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WEXITSTATUS(status) == 0)
            << "child failed with status " << status;
        if (WIFSIGNALED(status) && reported > 0 && reported < MaxChanges) ++killedDuringChanges;

        // The reported actions are in; the one the child was making when it died may be too.
        std::mt19937 random(seed);
        for (int i = 0; i < reported; ++i) ApplyAction(model, random);
        Runtime runtime;
        Runtime::Scope scope(runtime);
        auto reopened = Stores::Open(folder.Path());
        for (const auto& line : reopened->OpenMessages()) ASSERT_EQ(line.level, LogLevel::Info) << line.text;
        const auto found = Contents(reopened->Plain());
        if (found != Contents(model.Plain()) && reported < MaxChanges) ApplyAction(model, random);
        ASSERT_EQ(found, Contents(model.Plain())) << "after " << reported << " reported actions";
        ASSERT_EQ(runtime.Logs().Lines().size(), reopened->OpenMessages().size());
        if (run == runs - 1) {
            EXPECT_EQ(reopened->List(), model.List());
        }
    }
    // The kills must really have interrupted scripts, not just finished ones.
    EXPECT_GT(killedDuringChanges, runs / 2);
}

}
}
