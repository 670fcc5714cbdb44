#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "core/tables/DifficultyCurves.h"

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens a script printed, one per command ("> " starts each).
std::vector<std::string> Screens(const std::string& printed) {
    std::vector<std::string> screens;
    const std::string out = "\n" + printed;
    for (std::size_t at = out.find("\n> "); at != std::string::npos;) {
        const std::size_t next = out.find("\n> ", at + 1);
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next;
    }
    return screens;
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// A returning player's data folder: past the tutorial, a horse in slot 0, player level 3,
// 20 gems; the developer build's game run on it with a script.
class ConsoleScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-console-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        engine::RuntimeOptions options;
        options.stores = engine::prefs::Stores::Open(data);
        engine::Runtime rt(std::move(options));
        engine::Runtime::Scope scope(rt);
        rt.GetPrefs().SetString("Mode", "Game");
        rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[2]);
        rt.GetProtectedPrefs().SetInt("Gems", 20);
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
    }
    void TearDown() override { fs::remove_all(data); }

    test::GameRun Run(const std::string& script) {
        const fs::path path = data / "script.txt";
        std::ofstream(path) << script;
        return test::RunGame("--data-dir " + data.string() + " --seed 5 --script " + path.string());
    }

    fs::path data;
};

TEST_F(ConsoleScript, ThreeTapsOnTheOpenerOpenTheConsoleAndASubmittedLineAddsGems) {
    const test::GameRun run = Run("wait 12\ntap ConsoleOpener\ntap ConsoleOpener\ntap ConsoleOpener\n"
                                  "type qzvaddgems50\nkey return\nwait 3\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_TRUE(Has(screens[0], "scene: MainScene")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "label PlayerLevel: 3")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "label GemCounter: 20")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "button ConsoleOpener")) << screens[0];
    EXPECT_FALSE(Has(screens[0], "input TextField")) << "the console starts hidden";
    EXPECT_FALSE(Has(screens[2], "input TextField")) << "two taps are not enough";
    EXPECT_TRUE(Has(screens[3], "input TextField: (command) [typing]")) << screens[3];
    EXPECT_TRUE(Has(screens[4], "input TextField: qzvaddgems50 [typing]")) << screens[4];
    EXPECT_FALSE(Has(screens[5], "input TextField")) << "the submit closes the console";
    EXPECT_TRUE(Has(screens[6], "label GemCounter: 70")) << screens[6];
    EXPECT_TRUE(Has(screens[7], "protected Gems (int) = 70")) << screens[7];
}

TEST_F(ConsoleScript, TheFoodButtonAddsTenOfEachFood) {
    const test::GameRun run = Run("wait 12\ntap FoodHackButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    for (const char* food : {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"})
        EXPECT_TRUE(Has(screens[2], std::string("label CollectIcon_") + food + "/Count: 10")) << screens[2];
}

TEST_F(ConsoleScript, TheDeveloperBuildListsItsStoredKeys) {
    const test::GameRun run = Run("help\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    EXPECT_TRUE(Has(run.out, "  prefs")) << run.out;
    EXPECT_TRUE(Has(run.out, "plain Mode (string) = Game")) << run.out;
}

}
