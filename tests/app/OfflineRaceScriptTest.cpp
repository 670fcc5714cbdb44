#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::ScriptScreens;

// The first whole number a line of the screen shows after the text, or -1.
int NumberAfter(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return -1;
    const std::regex number(R"((-?[0-9]+))");
    std::smatch m;
    const std::string rest = screen.substr(at + text.size(), 40);
    return std::regex_search(rest, m, number) ? std::stoi(m[1]) : -1;
}

// The stored horseshoes as the prefs command lists them ("Horseshoes = N" or similar).
int StoredHorseshoes(const std::string& listing) {
    const std::regex line(R"(protected[^\n]*\bHorseshoes\b[^0-9\-\n]*(-?[0-9]+))");
    std::smatch m;
    return std::regex_search(listing, m, line) ? std::stoi(m[1]) : -1;
}

// A returning player who may race: past the tutorial, a horse in slot 0 with the energy a
// level-2 race asks, and far enough into a horse level that one race does not end it (the
// level-up panel would hold the board back).
class OfflineRaceScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            // The menu opens the race against computer horses from the second player level on.
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[1]);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::RequiredEnergyToRace[2]));
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[35]));
        });
    }
};

// An offline race as a new player tries it: the start button shows the race's energy cost;
// tapping it shows 3, 2, 1 and "Go!"; the player taps the jump area during the run; at the
// finish a "... Place!" banner comes; the board lists the five finishers with the collected and
// bonus horseshoes, and shows no count to a next race while the first race's results wait for
// the race quest's claim, which brings the player home; there the stored horseshoes are what
// they were plus the collected ones and the placement reward.
TEST_F(OfflineRaceScript, ARaceFromTheStartButtonToTheBoardAndHome) {
    std::string script = "wait 7\nprefs\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 10\ntap Button_StartRace\n";
    for (int i = 0; i < 8; ++i) script += "wait 0.5\n";
    // A finger on the screen: the jump area takes it while the race runs.
    for (int i = 0; i < 30; ++i) script += "tapworld 640 360\nwait 1.5\n";
    script += "wait 20\nprefs\ntap QuestAchievedClaimButton\nwait 10\nprefs\nquit\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::vector<std::string> screens = ScriptScreens(run.out);

    std::string before, raceAll, finalListing, home;
    int seenCountdown = 0;
    bool sawGo = false;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::string& s = screens[i];
        if (s.rfind("> prefs", 0) == 0) {
            if (before.empty()) before = s;
            finalListing = s;
            if (i > 0) home = screens[i - 1];
        }
        if (s.find("scene: RacingScene") != std::string::npos) raceAll += s + "\n";
    }
    ASSERT_FALSE(before.empty()) << run.out;
    ASSERT_NE(raceAll.find("Button_StartRace: Start 5"), std::string::npos) << "the start button shows the energy cost\n"
                                                                                 << raceAll.substr(0, 3000);
    for (const char* n : {"CountdownLabel: 3", "CountdownLabel: 2", "CountdownLabel: 1"})
        if (raceAll.find(n) != std::string::npos) ++seenCountdown;
    sawGo = raceAll.find("CountdownLabel: Go!") != std::string::npos;
    EXPECT_EQ(seenCountdown, 3) << raceAll.substr(0, 4000);
    EXPECT_TRUE(sawGo);
    const std::regex placed(R"(PlacementLabel: ([1-5])(st|nd|rd|th) Place!)");
    std::smatch place;
    ASSERT_TRUE(std::regex_search(raceAll, place, placed)) << "a placement banner\n" << raceAll.substr(raceAll.size() > 6000 ? raceAll.size() - 6000 : 0);
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(std::regex_search(raceAll, std::regex("Row" + std::to_string(row) + ": " + std::to_string(row) + "\\. \\S")))
            << "row " << row << " names a finisher";
    EXPECT_EQ(raceAll.find("Next race in"), std::string::npos) << "no count stands still beside the claim";
    EXPECT_NE(raceAll.find("button QuestAchievedClaimButton: Claim"), std::string::npos) << "the claim is offered";

    // The last race screen's board: collected and bonus horseshoes.
    const std::size_t lastBoard = raceAll.rfind("BonusHorseshoes:");
    ASSERT_NE(lastBoard, std::string::npos);
    const std::string board = raceAll.substr(raceAll.rfind("> ", lastBoard));
    const int collected = NumberAfter(board, "Collected:");
    const int bonus = NumberAfter(board, "BonusHorseshoes:");
    ASSERT_GE(collected, 0) << board;
    ASSERT_GT(bonus, 0) << board;
    const int start = StoredHorseshoes(before);
    const int end = StoredHorseshoes(finalListing);
    ASSERT_GE(start, 0) << before;
    EXPECT_NE(home.find("scene: MainScene"), std::string::npos) << "back home\n" << home;
    EXPECT_EQ(end, start + collected + bonus) << finalListing;
}


// A returning player whose horse is short of energy: the menu's offline race says what the race
// needs, and the player stays home.
class OfflineRaceShortOfEnergy : public test::ScriptFolder {};

TEST_F(OfflineRaceShortOfEnergy, TheMenuSaysWhatTheRaceNeeds) {
    Prepare([](engine::Runtime& rt) {
        rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
        rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[1]);
        rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(0));
    });
    const test::GameRun run = Run("wait 7\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    EXPECT_NE(screens.back().find("label InfoLabel: Your horse needs"), std::string::npos) << screens.back();
    EXPECT_NE(screens.back().find("scene: MainScene"), std::string::npos) << screens.back();
}

}
