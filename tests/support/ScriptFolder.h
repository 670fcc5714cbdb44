#pragma once

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {

// Runs the writes on a runtime of the folder's stores, so that the game finds them when it starts.
void WriteStores(const std::filesystem::path& folder, const std::function<void(engine::Runtime&)>& write);

// A returning player's profile: its first run over ("Mode" is "Game") and a horse in stable
// slot 0, written through the runtime in scope.
void StoreReturningPlayer(engine::Runtime& rt);

// A returning player who keeps to the offline main scene, is past the story and the tutorial and
// has had the day's three popups, so that no offer or events window covers the map when it opens.
void StoreSettledOnTheMap(engine::Runtime& rt);
// The same without the offline preference: past the story and the tutorial, the day's popups had.
void StoreSettled(engine::Runtime& rt);
// Settled on the map, and 13 or over (the social panel, the shares and the site links are theirs).
void StoreSettledOver13(engine::Runtime& rt);

// A per-slot stored array of the stables' 20 slots: the value in slot 0, nothing in the others.
std::vector<int> InFirstSlot(int value);

// A data folder of the test's own, its stores prepared by the test, and the built game run on it
// with a script; the folder goes when the test ends.
class ScriptFolder : public ::testing::Test {
protected:
    // An empty folder, named after the test.
    void NewFolder();
    // A new folder of a returning player, with what more writes.
    void Prepare(const std::function<void(engine::Runtime&)>& more = {});
    // A new folder of a profile past its first run that holds no horse, with what more writes.
    void PrepareWithoutHorse(const std::function<void(engine::Runtime&)>& more = {});
    void Store(const std::function<void(engine::Runtime&)>& write) const { WriteStores(data, write); }
    void TearDown() override;

    std::filesystem::path WriteScript(const std::string& text) const;
    // The arguments that run the game on the folder with the script file, on the seed.
    std::string Args(const std::filesystem::path& script) const;
    // The game run to its end on the folder with the script (and any more arguments).
    GameRun Run(const std::string& script, const std::string& more = "") const;
    // The same with the script given as its commands, a line each (a test reads screen i as the
    // answer to command i).
    GameRun Run(const std::vector<std::string>& commands) const;
    // The same in a mount namespace of its own, after the shell commands of `setup`, which may
    // mount over the folder (see RunGameMounted).
    GameRun RunMounted(const std::string& setup, const std::string& script) const;

    std::filesystem::path data;
    int seed = 5;

private:
    // Every play-through also looks for a term the game showed without a text.
    static GameRun Checked(GameRun run);
};

}
