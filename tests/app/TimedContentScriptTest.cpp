#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameProcess.h"
#include "tests/support/ScriptOutputs.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::Has;
using test::Outputs;

class TimedContentScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-timed-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        // A player just past the tutorial, with a horse in slot 0.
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

// A new player opens the events window from the main scene: the running screen shows the first
// stage's task with the amount to go, its countdown from 8 hours, the two later stages locked;
// a minute later the countdown is a minute lower. Relaunched, the same stage counts on.
TEST_F(TimedContentScript, TheEventsWindowShowsTheRunningStageAndCountsDown) {
    const test::GameRun first = Run("wait 12\ntap EventsButton\nwait 1\nwait 60\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto outputs = Outputs(first.out);
    ASSERT_EQ(outputs.size(), 5u) << first.out;
    const std::string& main = outputs[0].second;
    EXPECT_TRUE(Has(main, "scene: MainScene")) << main;
    EXPECT_TRUE(Has(main, "button EventsButton: Events New!")) << "a new player sees the alert\n" << main;

    const std::string& window = outputs[2].second;
    EXPECT_TRUE(Has(window, "label EventCountdown: 0d 7h 59m left")) << window;
    EXPECT_TRUE(Has(window, "label Stage2Status: Locked")) << window;
    EXPECT_TRUE(Has(window, "label Stage3Status: Locked")) << window;
    EXPECT_TRUE(Has(window, "button Stage1Gems: 25")) << window;
    EXPECT_TRUE(Has(window, "label Reward1Name: Butterfly Leg Wraps")) << window;
    EXPECT_TRUE(Has(window, "label Reward3Name: Night Mustang")) << window;
    EXPECT_FALSE(Has(window, "EventsAlert")) << window;
    EXPECT_TRUE(Has(outputs[3].second, "label EventCountdown: 0d 7h 58m left")) << outputs[3].second;

    const std::string& prefs = outputs[4].second;
    EXPECT_TRUE(Has(prefs, "plain EventAlert (int) = 0")) << prefs;

    const auto timerLine = [](const std::string& text) {
        const std::size_t at = text.find("CurrentEventTimer");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    const std::string timer = timerLine(prefs);
    ASSERT_FALSE(timer.empty()) << prefs;

    const test::GameRun again = Run("wait 12\ntap EventsButton\nwait 1\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Outputs(again.out);
    ASSERT_EQ(later.size(), 4u) << again.out;
    EXPECT_TRUE(Has(later[0].second, "button EventsButton: Events\n")) << later[0].second;
    EXPECT_TRUE(Has(later[2].second, "label EventCountdown: 0d 7h 5")) << later[2].second;
    EXPECT_EQ(timerLine(later[3].second), timer) << "the stage runs on to the same end";
    EXPECT_TRUE(Has(later[3].second, "protected CurrentEventState (int) = 2")) << later[3].second;
}

}
