#pragma once

#include "tests/support/ChildProcess.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A stallwend-server started for the test on a free port, and the built game run against it as
// returning players, each on a data folder of its own with a script; the folders go when the
// test ends.
class ServerPlayers : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A returning player (StoreReturningPlayer, then what more writes) in the folder `name`, on the
    // seed, playing the script against the server.
    std::unique_ptr<engine::testing::ChildProcess> Player(const std::string& name, int seed, const std::string& script,
                                                          const std::function<void(engine::Runtime&)>& more = {});
    // A returning player past the story and the tutorial, with the day's popups had and no free
    // drop due today (its claim would cover the map), who has no name yet, then what more writes.
    std::unique_ptr<engine::testing::ChildProcess> Settled(const std::string& folder, int seed, const std::string& script,
                                                           const std::function<void(engine::Runtime&)>& more = {});
    // The same player named.
    std::unique_ptr<engine::testing::ChildProcess> Named(const std::string& name, int seed, const std::string& script,
                                                         const std::function<void(engine::Runtime&)>& more = {});
    // Everything the process prints until it ends, reading lines at most `gap` apart (a script's
    // screens may come all at once when it ends: its output is buffered in the pipe).
    static const std::string& ReadToTheEnd(engine::testing::ChildProcess& process,
                                           std::chrono::milliseconds gap = std::chrono::seconds(60));
    // Reads what the players print for that long, so that no player's pipe fills (and stops its
    // game) while the test waits.
    static void ReadFor(std::chrono::milliseconds duration, const std::vector<engine::testing::ChildProcess*>& players);
    // Whose line ReadUntil waits for: any one player's, or each player's.
    enum class Printed { ByOne, ByEach };
    // Reads what the players print until one of them (or each) has printed a line that holds the
    // text (true), at most that long (false): a moment of the game itself, which a loaded machine
    // may delay beyond any fixed time, and delay more for one game than for another.
    static bool ReadUntil(const std::string& text, const std::vector<engine::testing::ChildProcess*>& players,
                          std::chrono::milliseconds atMost, Printed by = Printed::ByOne);
    // Reads what every player prints, all at once, until each has ended (at most that long): a
    // player whose output waited for another's end would stop its game on a full pipe, and a game
    // stopped online goes silent and is dropped by the server.
    static void ReadAllToTheEnd(const std::vector<engine::testing::ChildProcess*>& players,
                                std::chrono::milliseconds atMost = std::chrono::minutes(5));

    std::filesystem::path base;
    std::unique_ptr<engine::testing::ChildProcess> server;
    int port = 0;
    // More options for the server, set before SetUp starts it (its caps: --max-clients N).
    std::vector<std::string> serverOptions;
    // More options for the game of every player started from now on.
    std::vector<std::string> gameOptions;
};

}
