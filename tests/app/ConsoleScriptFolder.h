/*
 * Cuts a scripted game's output into screens and runs the game as a separate process on a data
 * folder made for one test. A test calls Prepare first, which names and fills the folder through
 * an engine runtime inside the test process, and then Run, which writes the script into that
 * folder and starts the game on it. The runtime is a local of Prepare, so it is gone before the
 * game opens the same folder. TearDown removes the folder.
 */
#pragma once

#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace consolescript {

namespace fs = std::filesystem;

// The screens a script printed, one per command ("> " starts each).
inline std::vector<std::string> Screens(const std::string& printed) {
    std::vector<std::string> screens;
    // The newline put in front lets a screen at the very start of the output match the same "\n> "
    // search as the later ones.
    const std::string out = "\n" + printed;
    for (std::size_t at = out.find("\n> "); at != std::string::npos;) {
        const std::size_t next = out.find("\n> ", at + 1);
        // The newline before a screen and the one that ends it are both left out: "> a\nx\n> b"
        // gives "> a\nx" and "> b".
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next;
    }
    return screens;
}

inline bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// A returning player's data folder (past the tutorial, a horse in slot 0, and what the test
// adds), and the game run on it with a script.
class ReturningPlayerScript : public ::testing::Test {
protected:
    void Prepare(const std::function<void(engine::Runtime&)>& more = {}) {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        data = fs::temp_directory_path() / ("stallwend-console-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        engine::RuntimeOptions options;
        options.stores = engine::prefs::Stores::Open(data);
        engine::Runtime rt(std::move(options));
        engine::Runtime::Scope scope(rt);
        rt.GetPrefs().SetString("Mode", "Game");
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
        if (more) more(rt);
    }
    void TearDown() override {
        if (!data.empty()) fs::remove_all(data);
    }

    test::GameRun Run(const std::string& script) {
        const fs::path path = data / "script.txt";
        std::ofstream(path) << script;
        return test::RunGame("--data-dir " + data.string() + " --seed 5 --script " + path.string());
    }

    fs::path data;
};

}
