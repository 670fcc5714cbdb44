#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/tables/DifficultyCurves.h"

#include "engine/prefs/ProtectedStore.h"

#include <string>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// A returning player at level 3 with 20 gems, on the developer build's game.
class ConsoleScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[2]);
            rt.GetProtectedPrefs().SetInt("Gems", 20);
        });
    }
};

TEST_F(ConsoleScript, ThreeTapsOnTheOpenerOpenTheConsoleAndASubmittedLineAddsGems) {
    const test::GameRun run = Run("wait 12\ntap ConsoleOpener\ntap ConsoleOpener\ntap ConsoleOpener\n"
                                  "type qzvaddgems50\nkey return\nwait 5\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "scene: MainScene")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label PlayerLevel: 3")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label GemCounter: 20")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "button ConsoleOpener")) << screens[0];
    EXPECT_FALSE(ScreenHas(screens[0], "input TextField")) << "the console starts hidden";
    EXPECT_FALSE(ScreenHas(screens[2], "input TextField")) << "two taps are not enough";
    EXPECT_TRUE(ScreenHas(screens[3], "input TextField: (command) [typing]")) << screens[3];
    EXPECT_TRUE(ScreenHas(screens[4], "input TextField: qzvaddgems50 [typing]")) << screens[4];
    EXPECT_FALSE(ScreenHas(screens[5], "input TextField")) << "the submit closes the console";
    EXPECT_TRUE(ScreenHas(screens[6], "label GemCounter: 70")) << screens[6];
    EXPECT_TRUE(ScreenHas(screens[7], "protected Gems (int) = 70")) << screens[7];
}

TEST_F(ConsoleScript, TheFoodButtonAddsTenOfEachFood) {
    const test::GameRun run = Run("wait 12\ntap FoodHackButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    for (const char* food : {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"})
        EXPECT_TRUE(ScreenHas(screens[2], std::string("label CollectIcon_") + food + "/Count: 10")) << screens[2];
}

TEST_F(ConsoleScript, TheDeveloperBuildListsItsStoredKeys) {
    const test::GameRun run = Run("help\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    EXPECT_TRUE(ScreenHas(run.out, "  prefs")) << run.out;
    EXPECT_TRUE(ScreenHas(run.out, "plain Mode (string) = Game")) << run.out;
}

}
