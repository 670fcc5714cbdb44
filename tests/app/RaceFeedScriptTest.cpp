#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::ScreenOf;
using test::ScriptScreens;

// A returning player who may race once: level 2, a horse in slot 0 with the energy of one race,
// two apples in stock, and far enough into a horse level that one race does not end it.
class RaceFeedScript : public test::ScriptFolder {
protected:
    static constexpr int kLevel = 2;
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[kLevel - 1]);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::RequiredEnergyToRace[kLevel]));
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[35]));
            rt.GetArrayPrefs().SetIntArray("FoodStorage", {2, 0, 0, 0, 0});
            rt.GetArrayPrefs().SetBool("PlayerOver13", true);
            // A racer who has had the first race's tutorial.
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
        });
    }
};

// The lobby holds the room chat and the food row until the countdown. After a race the horse lacks
// the energy for the next one: the notice of the quest the race finished stands over the lobby,
// whose food row answers nothing beside it; past its Later the player drags an apple from the food
// row onto the horse, and once the horse has eaten it the start button comes back with the race's
// cost.
TEST_F(RaceFeedScript, AnAppleFedInTheLobbyBringsBackTheStartButton) {
    std::string script = "wait 7\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 10\ntap Button_StartRace\n";
    // A finger on the screen: the jump area takes it while the race runs (and nothing once the horse
    // has finished and the quest's notice stands).
    for (int i = 0; i < 30; ++i) script += "tapworld 640 360\nwait 1.5\n";
    script += "wait 40\ntap QuestAchievedLaterButton\nwait 1\nprefs\ndrag FeedFood_Apple FeedDropZone\nwait 1\nwait 3\nprefs\nquit\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::vector<std::string> screens = ScriptScreens(run.out);
    const std::size_t lobby = ScreenOf(screens, "prefs");
    const std::size_t dragged = ScreenOf(screens, "drag", lobby);
    const std::size_t fed = ScreenOf(screens, "prefs", dragged);
    ASSERT_LT(fed, screens.size()) << run.out;
    const std::string cost = std::to_string(DifficultyCurves::RequiredEnergyToRace[kLevel]);

    // The first lobby shows the room chat with the joined line, and the food row; the countdown
    // puts both away.
    const std::size_t start = ScreenOf(screens, "tap Button_StartRace");
    ASSERT_LT(start, screens.size()) << run.out;
    const std::string& first = screens[start - 1];
    EXPECT_NE(first.find("LatestMessages: Rider joined the room"), std::string::npos) << first;
    EXPECT_NE(first.find("button ChatOpen"), std::string::npos) << first;
    EXPECT_NE(first.find("FeedFood_Apple/Count: 2"), std::string::npos) << first;
    std::size_t countdown = start;
    while (countdown < screens.size() && screens[countdown].find("CountdownLabel: 2") == std::string::npos) ++countdown;
    ASSERT_LT(countdown, screens.size()) << run.out;
    EXPECT_EQ(screens[countdown].find("LatestMessages"), std::string::npos) << screens[countdown];
    EXPECT_EQ(screens[countdown].find("FeedFood_Apple"), std::string::npos) << screens[countdown];

    // The next ready-up: the race spent the energy, so the warning shows and the start does not.
    const std::string& before = screens[lobby - 1];
    EXPECT_NE(before.find("scene: RacingScene"), std::string::npos) << before;
    EXPECT_NE(before.find("You need " + cost + " energy to start"), std::string::npos) << before;
    EXPECT_EQ(before.find("Button_StartRace"), std::string::npos) << before;
    EXPECT_NE(before.find("FeedFood_Apple"), std::string::npos) << "the food row shows in the lobby\n" << before;
    EXPECT_NE(screens[lobby].find("array Energy (int[]) = [0,"), std::string::npos) << screens[lobby];
    EXPECT_NE(screens[lobby].find("array FoodStorage (int[]) = [2,"), std::string::npos) << screens[lobby];

    // Eaten and paid: the warning goes and the start button is back with its cost.
    const std::string& after = screens[fed - 1];
    EXPECT_NE(after.find("Button_StartRace: Start " + cost), std::string::npos) << after;
    EXPECT_EQ(after.find("You need " + cost + " energy to start"), std::string::npos) << after;
    EXPECT_NE(screens[fed].find("array Energy (int[]) = [" + cost + ","), std::string::npos) << screens[fed];
    EXPECT_NE(screens[fed].find("array FoodStorage (int[]) = [1,"), std::string::npos) << screens[fed];
}

}
