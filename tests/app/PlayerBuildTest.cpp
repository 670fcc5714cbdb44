#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The player preset's game (STALLWEND_PLAYER_BIN_DIR, set by the build). Without it the test
// says how to build it and is skipped, unless $STALLWEND_REQUIRE_PLAYER_BUILD asks for it (CI
// builds the player preset first and sets it).
class PlayerBuild : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path dir = STALLWEND_PLAYER_BIN_DIR;
        if (!fs::exists(dir / "stallwend")) {
            const std::string missing = (dir / "stallwend").string() +
                                        " is not built; run cmake --preset player && cmake --build --preset player";
            if (const char* required = std::getenv("STALLWEND_REQUIRE_PLAYER_BUILD"); required && *required)
                FAIL() << missing;
            GTEST_SKIP() << missing;
        }
        // The runs below start the player build's game instead of this build's.
        ::setenv("STALLWEND_BIN_DIR", dir.c_str(), 1);
        data = fs::temp_directory_path() / ("stallwend-player-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        // A returning player, so that the game goes straight to the main scene.
        engine::RuntimeOptions options;
        options.stores = engine::prefs::Stores::Open(data);
        engine::Runtime rt(std::move(options));
        engine::Runtime::Scope scope(rt);
        rt.GetPrefs().SetString("Mode", "Game");
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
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

TEST_F(PlayerBuild, TheMainSceneHoldsNoConsoleAndNoDeveloperTools) {
    const test::GameRun run = Run("wait 12\ntap ConsoleOpener\ntype qzvaddgems50\nkey return\nwait 2\n");
    EXPECT_TRUE(run.out.find("scene: MainScene") != std::string::npos) << run.all();
    EXPECT_TRUE(run.out.find("label GemCounter: 20") != std::string::npos) << run.out;
    for (const char* tool : {"ConsoleOpener:", "FoodHackButton", "TextField", "GemCounter: 70"})
        EXPECT_EQ(run.out.find(tool), std::string::npos) << tool << " in\n" << run.out;
    EXPECT_NE(run.out.find("no button 'ConsoleOpener' can be tapped"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no input field is selected"), std::string::npos) << run.out;
    EXPECT_EQ(run.all().find("console:"), std::string::npos) << "nothing answered a console line";
}

TEST_F(PlayerBuild, TheFrontEndListsNoStoredKeys) {
    const test::GameRun run = Run("help\nprefs\n");
    EXPECT_EQ(run.out.find("  prefs"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unknown"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("plain Mode"), std::string::npos) << run.out;
}

}
