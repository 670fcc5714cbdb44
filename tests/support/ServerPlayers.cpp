/*
 * Starts a server process for the test and game processes that play against it, each on its own
 * folder under `base`. SetUp has to learn the port before a player starts, because Player puts it
 * in the game's arguments. Named builds on Settled and Settled on Player, each wrapping the
 * caller's writes in its own. The reading helpers take the players in turn with short timeouts, so
 * that one silent game does not hold up the others.
 */
#include "tests/support/ServerPlayers.h"

#include "tests/support/ScriptFolder.h"

#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <algorithm>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace test {

using engine::testing::ChildProcess;
namespace fs = std::filesystem;

void ServerPlayers::SetUp() {
    base = fs::temp_directory_path() / ("stallwend-players-" + std::to_string(::getpid()));
    fs::remove_all(base);
    // Port 0 lets the system pick a free one; the server's first line is then read as the number.
    std::vector<std::string> command{ChildProcess::Binary("stallwend-server"), "--port", "0"};
    command.insert(command.end(), serverOptions.begin(), serverOptions.end());
    server = std::make_unique<ChildProcess>(command);
    ASSERT_TRUE(server->Started());
    const auto first = server->ReadLine(std::chrono::seconds(5));
    ASSERT_TRUE(first) << "the server printed nothing";
    port = std::stoi(*first);
}

void ServerPlayers::TearDown() { fs::remove_all(base); }

std::unique_ptr<ChildProcess> ServerPlayers::Player(const std::string& name, int seed, const std::string& script,
                                                    const std::function<void(engine::Runtime&)>& more) {
    const fs::path dir = base / name;
    fs::create_directories(dir);
    // The stores and the script are complete before the game's process is created below, so it
    // finds both at its start.
    WriteStores(dir, [&](engine::Runtime& rt) {
        StoreReturningPlayer(rt);
        if (more) more(rt);
    });
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args{ChildProcess::Binary("stallwend"), "--data-dir", dir.string(), "--seed", std::to_string(seed),
                                  "--server", "127.0.0.1:" + std::to_string(port), "--script", (dir / "script.txt").string()};
    args.insert(args.end(), gameOptions.begin(), gameOptions.end());
    return std::make_unique<ChildProcess>(args);
}

std::unique_ptr<ChildProcess> ServerPlayers::Settled(const std::string& folder, int seed, const std::string& script,
                                                     const std::function<void(engine::Runtime&)>& more) {
    // The writes run in the order returning player, settled, then the caller's, so a caller can
    // overwrite what was set before. The captures by reference hold because Player runs them
    // before it returns.
    return Player(folder, seed, script, [&](engine::Runtime& rt) {
        StoreSettled(rt);
        rt.GetProtectedPrefs().SetString("CurrencyDropTime", engine::DateText::ToStorage(engine::DateTime::Now().AddDays(1)));
        if (more) more(rt);
    });
}

std::unique_ptr<ChildProcess> ServerPlayers::Named(const std::string& name, int seed, const std::string& script,
                                                   const std::function<void(engine::Runtime&)>& more) {
    return Settled(name, seed, script, [&](engine::Runtime& rt) {
        rt.GetProtectedPrefs().SetString("PlayerName", name);
        if (more) more(rt);
    });
}

const std::string& ServerPlayers::ReadToTheEnd(ChildProcess& process, std::chrono::milliseconds gap) {
    // A silence as long as `gap` ends the loop just as the end of the output does, so `gap` must
    // exceed the longest pause expected.
    while (process.ReadLine(gap)) {}
    return process.Output();
}

// A missing line alone may be a quiet moment, so a player counts as ended only when the wait of
// zero also says so. The time limit is looked at between rounds, and the caller is not told
// whether it was reached.
void ServerPlayers::ReadAllToTheEnd(const std::vector<ChildProcess*>& players, std::chrono::milliseconds atMost) {
    const auto until = std::chrono::steady_clock::now() + atMost;
    std::vector<bool> ended(players.size(), false);
    while (std::find(ended.begin(), ended.end(), false) != ended.end() && std::chrono::steady_clock::now() < until)
        for (std::size_t i = 0; i < players.size(); ++i)
            if (!ended[i] && !players[i]->ReadLine(std::chrono::milliseconds(20)) &&
                players[i]->Wait(std::chrono::milliseconds(0))) {
                // Ended: what it printed last is read to the end of its output.
                while (players[i]->ReadLine(std::chrono::milliseconds(100))) {}
                ended[i] = true;
            }
}

bool ServerPlayers::ReadUntil(const std::string& text, const std::vector<ChildProcess*>& players,
                              std::chrono::milliseconds atMost, Printed by) {
    const auto until = std::chrono::steady_clock::now() + atMost;
    // Kept across rounds, so the players need not print the text together. If the first of two
    // prints it in round 1 and the second in round 5, ByOne returns in round 1 and ByEach in round
    // 5. Only lines read during this call count, and the text must lie within one line.
    std::vector<bool> printed(players.size(), false);
    while (std::chrono::steady_clock::now() < until) {
        bool read = false;
        for (std::size_t i = 0; i < players.size(); ++i)
            if (const auto line = players[i]->ReadLine(std::chrono::milliseconds(20))) {
                read = true;
                if (line->find(text) == std::string::npos) continue;
                printed[i] = true;
                if (by == Printed::ByOne || std::find(printed.begin(), printed.end(), false) == printed.end())
                    return true;
            }
        if (!read) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ServerPlayers::ReadFor(std::chrono::milliseconds duration, const std::vector<ChildProcess*>& players) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        bool read = false;
        // The read stands before `|| read`; the other way round, one player's line would skip
        // reading the players after it in that round.
        for (ChildProcess* player : players) read = player->ReadLine(std::chrono::milliseconds(20)).has_value() || read;
        // A player whose game has ended answers at once: no busy wait on it.
        if (!read) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}
