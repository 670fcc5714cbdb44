#include "engine/prefs/Stores.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string out;
};

// Runs the built game with the arguments, standard input from a file, and captures what it
// prints (both streams).
GameRun RunGame(const std::string& args, const std::string& input = "") {
    const char* dir = std::getenv("STALLWEND_BIN_DIR");
    const fs::path binary = fs::path(dir ? dir : "app") / "stallwend";
    const fs::path stdinFile = fs::temp_directory_path() / ("stallwend-stdin-" + std::to_string(::getpid()));
    std::ofstream(stdinFile) << input;
    const std::string command = binary.string() + " " + args + " < " + stdinFile.string() + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove(stdinFile);
    return run;
}

class FrontendProcess : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path Script(const std::string& text) {
        const fs::path path = data / "script.txt";
        std::ofstream(path) << text;
        return path;
    }
    std::string Args(const fs::path& script) const {
        return "--data-dir " + data.string() + " --seed 5 --script " + script.string();
    }

    fs::path data;
};

TEST_F(FrontendProcess, ScriptShowsTheBootSceneAndRunsOnASimulatedClock) {
    const GameRun run = RunGame(Args(Script("screen\nwait 6\nframes 3\n")));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("scene: Init | time scale: 1 | frame: 0 | realtime: disconnected"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("label Title: Stallwend"), std::string::npos) << run.out;
    // 6 s of frames of 1/60 s, then three more: the screen after each command shows it.
    EXPECT_NE(run.out.find("frame: 360"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frame: 363"), std::string::npos) << run.out;
}

TEST_F(FrontendProcess, FailingScriptLinesNameTheirLineAndTheRunGoesOn) {
    const GameRun run = RunGame(Args(Script("# a comment\nscreen\njump\nwait soon\ntap #0\nframes 2\n")));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("script.txt:3: error: unknown command 'jump'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:4: error: wait takes a number of seconds"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:5: error: tap #N takes a button number"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frame: 2"), std::string::npos) << "the line after the errors still ran\n" << run.out;
}

TEST_F(FrontendProcess, FramesOptionStopsTheRun) {
    const GameRun run = RunGame(Args(Script("wait 10\nscreen\n")) + " --frames 30");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("frame: 30"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("frame: 600"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("> screen"), std::string::npos) << "nothing runs after the limit\n" << run.out;
}

TEST_F(FrontendProcess, PrefsListsEveryStoreWithProtectedValuesDecoded) {
    {
        auto stores = engine::prefs::Stores::Open(data);
        stores->Plain().SetString("Mode", "Game");
        stores->Arrays().SetIntArray("Energy", {3, 4});
        stores->Protected().SetInt("Horseshoes", 4000);
    }
    const GameRun run = RunGame(Args(Script("prefs\n")));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Mode"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Game"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Energy"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Horseshoes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("4000"), std::string::npos) << run.out;
}

// A second copy of the game on the same data folder stops before the game starts and
// leaves the first copy's profile where it is.
TEST_F(FrontendProcess, SecondCopyOnTheDataFolderStopsWithOneMessage) {
    auto first = engine::prefs::Stores::Open(data);
    first->Protected().SetInt("Horseshoes", 100);
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(data)) before.push_back(entry.path().filename().string());
    const fs::path script = fs::temp_directory_path() / ("stallwend-second-copy-" + std::to_string(::getpid()));
    std::ofstream(script) << "screen\n";
    const GameRun run = RunGame("--data-dir " + data.string() + " --script " + script.string());
    fs::remove(script);
    EXPECT_EQ(run.status, 75) << run.out;
    EXPECT_EQ(run.out, "stallwend: another copy of the game is using " + data.string() + "\n");
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(data)) after.push_back(entry.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    first->Protected().SetInt("Horseshoes", 150);
    first.reset();
    EXPECT_EQ(engine::prefs::Stores::Open(data)->Protected().GetInt("Horseshoes"), 150);
}

// Deleting the horseshoes outside the game does not hand out the first-run 4,000 again.
TEST_F(FrontendProcess, HorseshoesDeletedOutsideTheGameAreNotRefilled) {
    const fs::path script = Script("wait 10\nprefs\n");
    ASSERT_EQ(RunGame(Args(script)).status, 0);
    engine::prefs::Stores::Open(data)->Protected().SetInt("Horseshoes", 100);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / engine::prefs::PlainStore::FileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM prefs WHERE key = 'protected:Horseshoes'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const GameRun run = RunGame(Args(script));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("the protected value of \"Horseshoes\" was deleted outside the game"), std::string::npos)
        << run.out;
    const std::size_t line = run.out.find("protected Horseshoes ");
    ASSERT_NE(line, std::string::npos) << run.out;
    const std::string listed = run.out.substr(line, run.out.find('\n', line) - line);
    EXPECT_NE(listed.find("tampered"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("4000"), std::string::npos) << listed;
}

TEST_F(FrontendProcess, InteractiveRunReadsCommandsFromStandardInput) {
    const GameRun run = RunGame("--data-dir " + data.string() + " --seed 5", "screen\nnonsense\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("label Title: Stallwend"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error: unknown command 'nonsense'"), std::string::npos) << run.out;
}

TEST(FrontendOptions, BadOptionsAreRefusedWithUsage) {
    struct Case {
        const char* args;
        const char* message;
    } const cases[] = {
        {"--seed abc", "--seed takes a whole number"},
        {"--frames -1", "--frames takes a whole number of 0 or more"},
        {"--data-dir", "--data-dir needs a value"},
        {"--colour", "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("usage: stallwend"), std::string::npos) << run.out;
    }
    const GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos) << help.out;
}

TEST_F(FrontendProcess, MissingScriptIsReported) {
    const GameRun run = RunGame("--data-dir " + data.string() + " --script " + (data / "absent.txt").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("cannot read the script"), std::string::npos) << run.out;
}

}
