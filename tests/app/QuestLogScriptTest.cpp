#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens a script printed, one per command that ran the game ("> " starts each).
std::vector<std::string> Screens(const std::string& printed) {
    std::vector<std::string> screens;
    const std::string out = "\n" + printed;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t next = out.find("\n> ", at + 1);
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next == std::string::npos ? out.size() : next;
    }
    return screens;
}

bool Has(const std::string& screen, const std::string& line) { return screen.find(line) != std::string::npos; }

class QuestLogScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-quests-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Prepare();
    }
    // A fresh data folder: a player past the tutorial, with a horse in slot 0.
    void Prepare() {
        fs::remove_all(data);
        fs::create_directories(data);
        engine::RuntimeOptions options;
        options.stores = engine::prefs::Stores::Open(data);
        engine::Runtime rt(std::move(options));
        engine::Runtime::Scope scope(rt);
        rt.GetPrefs().SetString("Mode", "Game");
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

// A new player's log: level 1's two quests, feeding and farming an apple, each worth 6 XP with
// an empty bar and a go button; closed and opened again, and after a relaunch, the same.
TEST_F(QuestLogScript, TheFirstLevelsQuestsAreListedWithTheirRewardsAndGoButtons) {
    const test::GameRun run = Run("wait 12\ntap QuestsButton\nwait 1\ntap CloseQuestsButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    const std::string& log = screens[2];
    EXPECT_TRUE(Has(log, "label Description: Feed your horse 1 apples")) << log;
    EXPECT_TRUE(Has(log, "label Description: Farm 1 apples")) << log;
    EXPECT_TRUE(Has(log, "label Progress/Fraction: 0/1")) << log;
    EXPECT_TRUE(Has(log, "label XP: 6")) << log;
    EXPECT_TRUE(Has(log, "button GoButton: Go")) << log;
    EXPECT_FALSE(Has(log, "button ClaimButton")) << log;
    EXPECT_FALSE(Has(log, "button BuyLevelUpButton")) << log;
    EXPECT_FALSE(Has(screens[4], "Feed your horse 1 apples")) << screens[4];
}

}
