// The results board of an offline race as a player who has no name yet sees it: every row it
// shows names its runner or waits for it beside the waiting line, which goes once every runner has
// finished, and the board leaves with its names.
#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::ScriptScreens;

class ResultsBoardScript : public test::ScriptFolder {};

// A returning player without a name (the profile screen never named this profile) races the
// computer horses, jumping as the race runs, and then watches the results to their end and the
// lobby after them, in quarter seconds (the horse's energy spent: the lobby says what a race
// needs). The player has a name now, kept, and the board's row of the player shows it; a numbered
// row waits for its runner only beside the waiting line, which goes once the five runners are in;
// once the results count down neither comes back, and as they end the board goes with its names
// and without its count.
TEST_F(ResultsBoardScript, EveryRowNamesItsRunnerAndTheBoardLeavesWithItsNames) {
    Prepare([](engine::Runtime& rt) {
        test::StoreSettledOnTheMap(rt);
        rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
        rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[1]);
        rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::RequiredEnergyToRace[2]));
        // Far into a horse level: the race brings no level-up, whose panel would come over the board.
        rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[35]));
    });
    std::string script = "wait 7\nprefs\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 10\ntap Button_StartRace\n";
    for (int i = 0; i < 8; ++i) script += "wait 0.5\n";
    for (int i = 0; i < 20; ++i) script += "tapworld 640 360\nwait 1.5\n";
    for (int i = 0; i < 100; ++i) script += "wait 0.25\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::vector<std::string> screens = ScriptScreens(run.out);
    ASSERT_GT(screens.size(), 2u) << run.out;

    const std::string name = test::ListedPref(screens[1], "PlayerName").value_or("");
    EXPECT_TRUE(std::regex_match(name, std::regex(R"([A-Z][a-z]+ [A-Z][a-z]+-[A-Z][a-z]+)"))) << "a generated name\n"
                                                                                               << screens[1];
    const test::BoardFaults faults = test::BoardFaultsOf(screens, 5, "label NeedEnergyLabel: ");
    EXPECT_EQ(faults.Said(), "");
    EXPECT_TRUE(faults.allIn) << "the five runners came in";
    EXPECT_TRUE(faults.leaving) << "the board seen as it leaves";
    EXPECT_NE(std::find(faults.names.begin(), faults.names.end(), name), faults.names.end())
        << "the player's row names the player";
}

}
