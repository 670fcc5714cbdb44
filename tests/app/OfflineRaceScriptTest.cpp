#include "core/tables/DifficultyCurves.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

namespace {

using test::ScreenHas;

// The frame a screen shows ("frame: N"), or -1.
int FrameOf(const std::string& screen) {
    const std::size_t at = screen.find("frame: ");
    return at == std::string::npos ? -1 : std::atoi(screen.c_str() + at + 7);
}

// A settled level-4 player past the race tutorial, whose horse is a point of XP short of level 4
// with the energy a level-4 race takes: a race against the computer horses completes the level's
// race quest and lifts the horse to level 4 (and no further, wherever it places).
class OfflineRaceWindows : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[3]);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(2 * DifficultyCurves::RequiredEnergyToRace[4]));
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[3] - 1));
        });
    }

    // The menu's race against the computer horses, started after the first wait at home (7 s for
    // the map to settle; 1.5 s for a player leaving at once, before a window opens), and watched
    // without a tap for so many half seconds: by default until the results' count has a few seconds
    // to go (its notice comes about 33 s after the start); 63 to the placing.
    static std::string ToTheRace(const char* atHome = "wait 7", int halfSeconds = 74) {
        std::string script = std::string(atHome) + "\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 10\ntap Button_StartRace\n";
        for (int i = 0; i < halfSeconds; ++i) script += "wait 0.5\n";
        return script;
    }
};

// The race completes the level's race quest and lifts the horse a level. The results board comes
// first, and the quest's notice ("Quest complete!") over it once it has stood 2 s; the horse's
// level-up waits its turn behind it. The notice's claim takes the player home, where the quest
// log opens and, once it is closed, the level-up comes ("Your horse reached level 4!"), whose
// claim opens the horse's prize draw.
TEST_F(OfflineRaceWindows, TheQuestNoticeComesOverTheStandingBoardAndItsClaimLeavesTheLevelUpForHome) {
    const test::GameRun run = Run(ToTheRace() +
                                  "tap QuestAchievedClaimButton\nwait 6\ntap CloseQuestsButton\nwait 3\n"
                                  "tap ClaimPrizeButton\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t board = test::ScreenWith(screens, "label Row1: 1.");
    const std::size_t notice = test::ScreenWith(screens, "label QuestAchievedTitle: Quest complete!");
    ASSERT_LT(board, screens.size()) << run.out;
    ASSERT_LT(notice, screens.size()) << run.out;
    EXPECT_GT(notice, board) << "the board comes first\n" << screens[notice];
    EXPECT_GE(FrameOf(screens[notice]) - FrameOf(screens[board]), 120) << "the board stands 2 s first\n" << screens[notice];
    EXPECT_TRUE(ScreenHas(screens[notice], "label Row1: 1.")) << "over the board\n" << screens[notice];
    for (std::size_t i = 0; i < screens.size() && ScreenHas(screens[i], "scene: RacingScene"); ++i)
        EXPECT_FALSE(ScreenHas(screens[i], "HorseLevelLabel")) << "one window at a time\n" << screens[i];

    const std::size_t log = test::ScreenOf(screens, "wait 6", notice);
    ASSERT_LT(log, screens.size());
    EXPECT_TRUE(ScreenHas(screens[log], "scene: MainScene")) << screens[log];
    EXPECT_TRUE(ScreenHas(screens[log], "label QuestsTitle: Quests")) << screens[log];
    const std::size_t levelUp = test::ScreenOf(screens, "wait 3", log);
    ASSERT_LT(levelUp, screens.size());
    EXPECT_TRUE(ScreenHas(screens[levelUp], "label HorseLevelLabel: Your horse reached level 4!\n")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "button ClaimPrizeButton: Claim your prize\n")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "button CloseLevelUpButton: Later\n")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens.back(), "label PrizeTitle: Win an accessory")) << screens.back();
}

// Past the notice's later the level-up panel comes over the board; left standing it stays
// through the count to the next race into the lobby, where the start button comes in under it
// and answers nothing beside it. Its Later answers it: the lobby is the player's again, and the
// main scene shows it no more.
TEST_F(OfflineRaceWindows, ALevelUpLeftStandingStaysIntoTheLobbyUntilItsLater) {
    std::string script = ToTheRace() + "tap QuestAchievedLaterButton\n";
    for (int i = 0; i < 12; ++i) script += "wait 1\n";
    script += "prefs\ntap CloseLevelUpButton\nwait 2\nprefs\ntap Home\nwait 8\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t later = test::ScreenOf(screens, "tap QuestAchievedLaterButton");
    const std::size_t panel = test::ScreenWith(screens, "label HorseLevelLabel: Your horse reached level 4!\n", later);
    ASSERT_LT(panel, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[panel], "label Row1: 1.")) << "over the board\n" << screens[panel];
    const std::size_t listing = test::ScreenOf(screens, "prefs", later);
    ASSERT_LT(listing + 3, screens.size());
    const std::string& lobby = screens[listing - 1];
    EXPECT_TRUE(ScreenHas(lobby, "button Button_StartRace: Start 10 (disabled)\n")) << "the next ready-up\n" << lobby;
    EXPECT_TRUE(ScreenHas(lobby, "label HorseLevelLabel: Your horse reached level 4!\n")) << lobby;
    EXPECT_TRUE(ScreenHas(lobby, "button ClaimPrizeButton: Claim your prize\n")) << lobby;
    EXPECT_EQ(test::ListedPref(screens[listing], "HorseLevelUpDue"), "[0]") << "due, in the store";
    EXPECT_TRUE(ScreenHas(screens[listing + 2], "button Button_StartRace: Start 10\n")) << screens[listing + 2];
    EXPECT_FALSE(ScreenHas(screens[listing + 2], "HorseLevelLabel")) << screens[listing + 2];
    EXPECT_EQ(test::ListedPref(screens[listing + 3], "HorseLevelUpDue"), std::nullopt) << "answered";
    EXPECT_TRUE(ScreenHas(screens.back(), "scene: MainScene")) << screens.back();
    EXPECT_FALSE(ScreenHas(screens.back(), "HorseLevelLabel")) << screens.back();
}

// Home tapped as the results come in, before the quest's notice and the level-up could come: both
// are kept in the store, and come at home one after the other (the level-up first, as the main
// scene's panel asks for its turn as the scene starts).
TEST_F(OfflineRaceWindows, WindowsTheRaceSceneEndedBeforeComeAtHome) {
    const std::string script = ToTheRace("wait 7", 63) + "tap Home\nwait 8\ntap CloseLevelUpButton\nwait 4\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t home = test::ScreenOf(screens, "tap Home");
    ASSERT_LT(home + 2, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[home], "label PlacementLabel: ")) << "the race was over\n" << screens[home];
    EXPECT_FALSE(ScreenHas(screens[home], "QuestAchievedTitle")) << screens[home];
    EXPECT_TRUE(ScreenHas(screens[home + 1], "scene: MainScene")) << screens[home + 1];
    EXPECT_TRUE(ScreenHas(screens[home + 1], "label HorseLevelLabel: Your horse reached level 4!\n")) << screens[home + 1];
    EXPECT_TRUE(ScreenHas(screens[home + 3], "label QuestAchievedTitle: Quest complete!\n")) << screens[home + 3];
}

// A game ended as the race's quest claim took the player home (before the main scene started):
// the claim's way to the quest log is kept, and the next start opens the log on the map, with the
// quest still to claim there.
TEST_F(OfflineRaceWindows, AGameEndedBetweenTheQuestsClaimAndHomeOpensTheLogAtTheNextStart) {
    const test::GameRun claimed = Run(ToTheRace() + "tap QuestAchievedClaimButton\n");
    ASSERT_EQ(claimed.status, 0) << claimed.all();
    const auto race = ScriptScreens(claimed.out);
    ASSERT_FALSE(race.empty());
    EXPECT_TRUE(ScreenHas(race.back(), "scene: RacingScene")) << "ended before home\n" << race.back();
    const test::GameRun next = Run("wait 6\nprefs\n");
    ASSERT_EQ(next.status, 0) << next.all();
    const auto screens = ScriptScreens(next.out);
    ASSERT_EQ(screens.size(), 2u) << next.out;
    EXPECT_TRUE(ScreenHas(screens[0], "scene: MainScene")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label QuestsTitle: Quests")) << "the log\n" << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "button ClaimButton: Claim")) << "its quest to claim\n" << screens[0];
    EXPECT_EQ(test::ListedPref(screens[1], "QuestLogDue"), std::nullopt) << "seen";
}

// A claim's draw and a later level-up due at once: the player claimed the level-up over the board,
// and left home at once for another race (before the draw could open), in which the horse reached
// its next level; Home tapped as the placing shows. At home the draw comes first, and once it is
// closed the level-up, in the same scene.
TEST_F(OfflineRaceWindows, ADrawAndALevelUpDueAtOnceComeAtHomeOneAfterTheOther) {
    std::string claim = ToTheRace() + "tap QuestAchievedLaterButton\n";
    for (int i = 0; i < 8; ++i) claim += "wait 1\n";
    claim += "tap ClaimPrizeButton\nwait 0.5\nprefs\n";
    const test::GameRun first = Run(claim);
    ASSERT_EQ(first.status, 0) << first.all();
    EXPECT_EQ(test::ListedPref(ScriptScreens(first.out).back(), "HorseLevelUpPrizeDue"), "[0]") << first.out;
    // The horse a point short of level 5, with the energy of a race.
    Store([](engine::Runtime& rt) {
        rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[4] - 1));
        rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(2 * DifficultyCurves::RequiredEnergyToRace[4]));
    });
    const std::string script = ToTheRace("wait 1.5", 63) + "tap Home\nwait 8\nprefs\ntap ClosePrizeButton\nwait 4\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t home = test::ScreenOf(screens, "tap Home");
    ASSERT_LT(home + 4, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[home], "label PlacementLabel: ")) << "the race was over\n" << screens[home];
    const std::string& draw = screens[home + 1];
    EXPECT_TRUE(ScreenHas(draw, "scene: MainScene")) << draw;
    EXPECT_TRUE(ScreenHas(draw, "label PrizeTitle: Win an accessory")) << "the draw first\n" << draw;
    EXPECT_FALSE(ScreenHas(draw, "HorseLevelLabel")) << "one window at a time\n" << draw;
    EXPECT_EQ(test::ListedPref(screens[home + 2], "HorseLevelUpDue"), "[0]") << screens[home + 2];
    EXPECT_EQ(test::ListedPref(screens[home + 2], "HorseLevelUpPrizeDue"), std::nullopt) << "the draw opened";
    const std::string& after = screens[home + 4];
    EXPECT_FALSE(ScreenHas(after, "PrizeTitle")) << after;
    EXPECT_TRUE(ScreenHas(after, "label HorseLevelLabel: Your horse reached level 5!\n")) << "then the level-up\n"
                                                                                          << after;
    EXPECT_TRUE(ScreenHas(after, "button ClaimPrizeButton: Claim your prize\n")) << after;
}

// Two horses, each a point of XP short of its next level: the first's in slot 0, ridden, the
// second's in slot 1.
class OfflineRaceTwoHorses : public OfflineRaceWindows {
protected:
    void SetUp() override {
        OfflineRaceWindows::SetUp();
        Store([](engine::Runtime& rt) {
            QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
                1, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
            std::vector<int> stables(20, -1), energy(20, 0), xp(20, 0);
            stables[0] = stables[1] = 0;
            energy[0] = energy[1] = 2 * DifficultyCurves::RequiredEnergyToRace[4];
            xp[0] = DifficultyCurves::HorseXPandLevelCurve[3] - 1;
            xp[1] = DifficultyCurves::HorseXPandLevelCurve[5] - 1;
            rt.GetArrayPrefs().SetIntArray("StableOccupiedBy", stables);
            rt.GetArrayPrefs().SetIntArray("Energy", energy);
            rt.GetArrayPrefs().SetIntArray("HorseXP", xp);
            rt.GetProtectedPrefs().SetInt("BoughtStables", 1);
        });
    }
};

// The first horse's race lifts it to level 4, and the game ends with its level-up not yet seen.
// The player then rides the second horse and, leaving home at once, races it to level 6: at the
// results the first horse's level-up comes first, and once it is answered the second's; neither
// takes the other's place.
TEST_F(OfflineRaceTwoHorses, EachHorsesLevelUpComesInTurnNoneTakingAnothersPlace) {
    const test::GameRun first = Run(ToTheRace() + "tap QuestAchievedLaterButton\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    EXPECT_EQ(test::ListedPref(ScriptScreens(first.out).back(), "HorseLevelUpDue"), "[0]") << first.out;
    // The stables' "Ride this horse" on the second horse.
    Store([](engine::Runtime& rt) { rt.GetProtectedPrefs().SetInt("HorseSelected", 1); });
    std::string script = ToTheRace("wait 1.5") + "tap CloseLevelUpButton\n";
    for (int i = 0; i < 4; ++i) script += "wait 1\n";
    script += "prefs\ntap CloseLevelUpButton\nwait 3\nprefs\n";
    const test::GameRun run = Run(script);
    EXPECT_EQ(run.status, 0) << "every tap answered\n" << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t firstLater = test::ScreenOf(screens, "tap CloseLevelUpButton");
    const std::size_t listing = test::ScreenOf(screens, "prefs", firstLater);
    ASSERT_LT(listing + 3, screens.size()) << run.out;
    const std::string& before = screens[firstLater - 1];
    EXPECT_TRUE(ScreenHas(before, "scene: RacingScene")) << before;
    EXPECT_TRUE(ScreenHas(before, "label HorseLevelLabel: Your horse reached level 4!\n")) << "the first horse's\n"
                                                                                           << before;
    const std::string& next = screens[listing - 1];
    EXPECT_TRUE(ScreenHas(next, "label HorseLevelLabel: Your horse reached level 6!\n")) << "then the second's\n"
                                                                                         << next;
    EXPECT_TRUE(ScreenHas(next, "button ClaimPrizeButton: Claim your prize\n")) << next;
    EXPECT_EQ(test::ListedPref(screens[listing], "HorseLevelUpDue"), "[1]") << screens[listing];
    EXPECT_FALSE(ScreenHas(screens[listing + 2], "HorseLevelLabel")) << screens[listing + 2];
    EXPECT_EQ(test::ListedPref(screens[listing + 3], "HorseLevelUpDue"), std::nullopt) << "both answered";
}

}
