#include "tests/support/Environment.h"
#include "tests/support/ScriptFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The player preset's game (STALLWEND_PLAYER_BIN_DIR, set by the build) on a returning player's
// folder. Without that game the test says how to build it and is skipped, unless
// $STALLWEND_REQUIRE_PLAYER_BUILD asks for it (CI builds the player preset first and sets it).
class PlayerBuild : public test::ScriptFolder {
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
        // The runs start the player build's game instead of this build's, and the tests after
        // these in the same process this build's again.
        environment_.Set("STALLWEND_BIN_DIR", dir.c_str());
        Prepare();
    }

private:
    test::Environment environment_;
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
