// Online races of players' front ends on one stallwend-server: the results board of a race of
// fewer than five and as it leaves, a race the server's loss cuts short or stops at its countdown,
// and a horse level-up that no count, lost server or scene change takes away unanswered.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"
#include "tests/support/ServerPlayers.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::testing::ChildProcess;
using test::ScreenHas;
using test::ScriptScreens;

// The menu's way to the online races.
constexpr const char* kToTheRace = "wait 4\ntap MenuButton\nwait 1\ntap MenuTabsTab1\nwait 1\ntap OnlineRace\n";
// A player who finds the first player's race in the list joins it.
constexpr const char* kJoin = "wait 3\ntap Join\n";
// From the second racer's join: the 60 s of the ready-up, then the 3 s of the countdown.
constexpr auto kUntilTheStart = 63s;

std::string Repeated(const std::string& commands, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += commands;
    return all;
}

class OnlineRaceScript : public test::ServerPlayers {
protected:
    // Past the race tutorial too, with a horse at full energy (5 of 5, what a race at level 1 takes)
    // just at level 4, where a race's XP brings no level-up (unless horseXP says otherwise), whose
    // panel the results would wait for. Named after its folder, unless the test lists it among those
    // who have no name yet.
    std::unique_ptr<ChildProcess> Racer(const std::string& name, int seed, const std::string& script,
                                        int horseXP = 389) {
        const auto racer = [horseXP](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(5));
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(horseXP));
        };
        return unnamed.contains(name) ? Settled(name, seed, script, racer) : Named(name, seed, script, racer);
    }

    // Ada makes the race; the others join it from the list. Answers when the second racer joined,
    // from which the ready-up runs.
    // The first racer's horse may start with other XP.
    std::vector<std::unique_ptr<ChildProcess>> Racers(const std::vector<std::string>& names, const std::string& first,
                                                      const std::string& others, int firstHorseXP = 389) {
        std::vector<std::unique_ptr<ChildProcess>> racers;
        racers.push_back(Racer(names[0], 3, kToTheRace + first, firstHorseXP));
        EXPECT_TRUE(server->WaitFor("created room RACE", 30s)) << server->Output();
        for (std::size_t i = 1; i < names.size(); ++i)
            racers.push_back(Racer(names[i], 3 + static_cast<int>(i), std::string(kToTheRace) + kJoin + others));
        EXPECT_TRUE(server->WaitFor("joined room RACE", 30s)) << server->Output();
        return racers;
    }

    static std::vector<ChildProcess*> All(const std::vector<std::unique_ptr<ChildProcess>>& racers) {
        std::vector<ChildProcess*> all;
        for (const auto& racer : racers) all.push_back(racer.get());
        return all;
    }

    // Where a game the server's loss sent to an offline race shows it: the first screen of that
    // race's lobby and the last online screen before it (the screens' count for none).
    struct Landing {
        std::size_t online = 0, lobby = 0;
    };
    static Landing LandingOf(const std::vector<std::string>& screens) {
        Landing at;
        while (at.lobby < screens.size() && !(ScreenHas(screens[at.lobby], "scene: RacingScene") &&
                                              ScreenHas(screens[at.lobby], "realtime: in room (offline mode)")))
            ++at.lobby;
        at.online = at.lobby;
        while (at.online > 0 && !ScreenHas(screens[at.online], "realtime: in room \"RACE ")) --at.online;
        if (at.lobby == screens.size() || !ScreenHas(screens[at.online], "realtime: in room \"RACE "))
            at.online = at.lobby = screens.size();
        return at;
    }

    std::set<std::string> unnamed;
};

// Two racers finish: the results board lists both in the order the master placed them, and has
// no row for the lanes no horse ran in.
TEST_F(OnlineRaceScript, TheBoardOfARaceOfTwoHasARowForEachRacerAndNoEmptyRows) {
    // The jumps from just after the start, each racer's script timed from its own launch.
    const std::string jumps = Repeated("tap JumpArea\nwait 1\n", 30) + "wait 4\n";
    auto racers = Racers({"Ada", "Bea"}, "wait 78\n" + jumps, "wait 68\n" + jumps);
    for (const auto& racer : racers) ReadToTheEnd(*racer, 120s);
    for (const auto& racer : racers) {
        const auto screens = ScriptScreens(racer->Output());
        std::size_t board = 0;
        while (board < screens.size() && !ScreenHas(screens[board], "label Row2: 2. ")) ++board;
        ASSERT_LT(board, screens.size()) << racer->Output();
        const std::string& shown = screens[board];
        EXPECT_TRUE(ScreenHas(shown, "label Row1: 1. Ada\n") || ScreenHas(shown, "label Row1: 1. Bea\n")) << shown;
        EXPECT_TRUE(ScreenHas(shown, "label Row2: 2. Ada\n") || ScreenHas(shown, "label Row2: 2. Bea\n")) << shown;
        for (const char* row : {"Row3", "Row4", "Row5"}) EXPECT_FALSE(ScreenHas(shown, std::string("label ") + row)) << shown;
    }
}

// Ada races Dot, who has no name yet (the profile screen never named her profile); Ada jumps and
// Dot does not, so Ada finishes well before her. Both watch, in quarter seconds, the results to
// their end and the next ready-up. Dot has a name now, which Ada's board shows beside Ada's. A
// numbered row waits for its runner only beside the waiting line, which goes once both are in;
// once the results count down no row without its runner and no waiting line come back, and the
// board leaves beside the next ready-up's count with its names and without its own count.
TEST_F(OnlineRaceScript, EveryRowNamesItsRunnerToTheEndAndTheBoardLeavesWithItsNames) {
    unnamed = {"Dot"};
    const std::string watch = Repeated("wait 0.25\n", 320);
    auto racers = Racers({"Ada", "Dot"}, "wait 78\n" + Repeated("tap JumpArea\nwait 1\n", 30) + watch,
                         "wait 68\n" + Repeated("wait 0.25\n", 120) + watch);
    ReadAllToTheEnd(All(racers));
    std::set<std::string> runners;
    for (const auto& racer : racers) {
        SCOPED_TRACE(racer->Output().substr(0, 400));
        const test::BoardFaults faults = test::BoardFaultsOf(ScriptScreens(racer->Output()), 2, "Starting in: ");
        EXPECT_EQ(faults.Said(), "");
        EXPECT_TRUE(faults.allIn) << "both runners came in";
        EXPECT_TRUE(faults.leaving) << "the board seen as it leaves";
        runners.insert(faults.names.begin(), faults.names.end());
    }
    ASSERT_EQ(runners.size(), 2u) << "the same two names on both boards";
    EXPECT_TRUE(runners.contains("Ada"));
    runners.erase("Ada");
    EXPECT_TRUE(std::regex_match(*runners.begin(), std::regex(R"([A-Z][a-z]+ [A-Z][a-z]+-[A-Z][a-z]+)")))
        << "Dot's generated name: " << *runners.begin();
}

// Three racers; 6 s into the race the server is killed. Each game, its connection lost and not to
// be rejoined, lands in an offline race's lobby, which says what happened: the race cut short ends
// without a placing and gave back the energy its start took (stored), and this race is against
// computer horses, which the start button (its cost shown again) begins.
TEST_F(OnlineRaceScript, ARaceTheServersLossCutsShortGivesItsEnergyBackAndTheLobbySaysSo) {
    const std::string watch = Repeated("wait 1\n", 45) + "prefs\ntap Button_StartRace\nwait 1\n";
    auto racers = Racers({"Ada", "Bea", "Cy"}, "wait 45\n" + watch, "wait 40\n" + watch);
    // The countdown's first screen (a loaded machine may start it late; a racer who joined last may
    // still be in a long wait), then its 3 s and 6 of the race.
    ASSERT_TRUE(ReadUntil("label CountdownLabel: ", All(racers), kUntilTheStart + 30s)) << racers[0]->Output();
    ReadFor(9s, All(racers));
    server->Signal(SIGKILL);
    for (const auto& racer : racers) {
        ReadToTheEnd(*racer);
        EXPECT_EQ(racer->Wait(10s), 0) << racer->Output();
        const auto screens = ScriptScreens(racer->Output());
        const auto [racing, lobby] = LandingOf(screens);
        ASSERT_LT(lobby, screens.size()) << racer->Output();
        SCOPED_TRACE(screens[lobby]);
        EXPECT_TRUE(ScreenHas(screens[racing], "button JumpArea")) << "the race was under way\n" << screens[racing];
        EXPECT_TRUE(ScreenHas(screens[racing], "label EnergyBar/Fraction: 0/5\n")) << "its start took the energy\n"
                                                                                 << screens[racing];
        EXPECT_TRUE(ScreenHas(screens[lobby], "label OfflineRaceNotice: The connection to the server was lost during the "
                                              "race: it ends without a placing, and your horse got back the 5 energy it "
                                              "took. This race is offline, against computer horses: tap Start to race "
                                              "them, or Home to go back\n"));
        EXPECT_TRUE(ScreenHas(screens[lobby], "button Home: Home\n"));
        // The lobby settled: the energy back on the bar, and the start button with its cost.
        const std::size_t prefs = test::ScreenOf(screens, "prefs", lobby);
        ASSERT_LT(prefs + 2, screens.size()) << racer->Output();
        EXPECT_TRUE(ScreenHas(screens[prefs - 1], "label EnergyBar/Fraction: 5/5\n")) << screens[prefs - 1];
        EXPECT_TRUE(ScreenHas(screens[prefs - 1], "button Button_StartRace: Start 5\n")) << screens[prefs - 1];
        EXPECT_EQ(test::ListedPref(screens[prefs], "Energy"), "[5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << "stored";
        EXPECT_TRUE(ScreenHas(screens[prefs + 2], "label EnergyBar/Fraction: 0/5\n"))
            << "the offline race starts with the energy given back\n" << screens[prefs + 2];
    }
}

// Two racers; at the countdown, once both show its first of 3 s, the server is killed. Each game lands in an
// offline race's lobby, which says that the loss came before the race began and that the horse got
// back the energy the countdown took; from the first screen that shows the lobby's bars, in quarter
// seconds, its energy bar shows that energy, which is stored.
TEST_F(OnlineRaceScript, AServerLostAtTheCountdownIsToldSoAndTheLobbyShowsTheEnergyBackFromItsFirstScreen) {
    const std::string watch = Repeated("wait 0.25\n", 240) + "prefs\n";
    auto racers = Racers({"Ada", "Bea"}, "wait 45\n" + watch, "wait 40\n" + watch);
    // The countdown's first second on each racer's screens, as they show it (a loaded machine may
    // start it late, and one game later than the other).
    ASSERT_TRUE(ReadUntil("label CountdownLabel: 3", All(racers), kUntilTheStart + 30s, Printed::ByEach))
        << racers[0]->Output();
    server->Signal(SIGKILL);
    ReadAllToTheEnd(All(racers));
    for (const auto& racer : racers) {
        EXPECT_EQ(racer->Wait(10s), 0) << racer->Output();
        const auto screens = ScriptScreens(racer->Output());
        const auto [counting, lobby] = LandingOf(screens);
        ASSERT_LT(lobby, screens.size()) << racer->Output();
        SCOPED_TRACE(screens[lobby]);
        EXPECT_TRUE(std::regex_search(screens[counting], std::regex("label CountdownLabel: [123]\n")))
            << "lost at the countdown\n" << screens[counting];
        EXPECT_TRUE(ScreenHas(screens[lobby], "label OfflineRaceNotice: The connection to the server was lost at the "
                                              "countdown, before the race began: your horse got back the 5 energy the "
                                              "race took. This race is offline, against computer horses: tap Start to "
                                              "race them, or Home to go back\n"));
        const std::size_t prefs = test::ScreenOf(screens, "prefs", lobby);
        ASSERT_LT(prefs, screens.size()) << racer->Output();
        // The bars come in with the lobby's groups: from then on they show the energy given back.
        std::size_t bars = lobby;
        while (bars < prefs && !ScreenHas(screens[bars], "label EnergyBar/Fraction: ")) ++bars;
        ASSERT_LT(bars, prefs) << "the bars came in";
        for (std::size_t i = bars; i < prefs; ++i)
            ASSERT_TRUE(ScreenHas(screens[i], "label EnergyBar/Fraction: 5/5\n")) << screens[i];
        EXPECT_EQ(test::ListedPref(screens[prefs], "Energy"), "[5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]") << "stored";
    }
}

// Ada's horse is a point of XP short of level 4, so the race lifts it. Over the results board
// comes "Your horse reached level 4!" with "Claim your prize" and "Later"; left standing, it stays
// when the count to the next race reaches 0, over the lobby's own count. The server is killed in
// the lobby: the game lands in an offline lobby, and its Home leads to the main scene, where the
// level-up comes again at its turn; its claim leaves the horse's prize draw due, to open at its turn.
TEST_F(OnlineRaceScript, ALevelUpLeftStandingOutlivesTheCountTheLostServerAndTheSceneChange) {
    const std::string jumps = Repeated("tap JumpArea\nwait 1\n", 30);
    const std::string home = "tap Home\nwait 8\ntap ClaimPrizeButton\nwait 2\nprefs\n";
    auto racers = Racers({"Ada", "Bea"}, "wait 78\n" + jumps + Repeated("wait 1\n", 60) + home,
                         "wait 68\n" + jumps + "wait 4\n", 388);
    // The race, the level-up over its results and 15 s of the next lobby's count (each as Ada's
    // screens show it: a loaded machine may come to it late).
    const std::string panel = "label HorseLevelLabel: Your horse reached level 4!\n";
    ASSERT_TRUE(ReadUntil(panel.substr(0, panel.size() - 1), All(racers), kUntilTheStart + 90s)) << racers[0]->Output();
    ASSERT_TRUE(ReadUntil("label GameStateLabel: Starting in: ", All(racers), 60s)) << racers[0]->Output();
    ReadFor(15s, All(racers));
    server->Signal(SIGKILL);
    ReadAllToTheEnd(All(racers));
    ChildProcess& ada = *racers[0];
    const auto screens = ScriptScreens(ada.Output());
    // The panel once its buttons have come in after its title (a loaded machine may show a screen
    // between the two).
    const std::size_t over = test::ScreenWith(screens, "button ClaimPrizeButton: ", test::ScreenWith(screens, panel));
    ASSERT_LT(over, screens.size()) << ada.Output();
    EXPECT_TRUE(ScreenHas(screens[over], panel)) << screens[over];
    EXPECT_TRUE(ScreenHas(screens[over], "label Row1: 1.")) << "over the board\n" << screens[over];
    EXPECT_TRUE(ScreenHas(screens[over], "button ClaimPrizeButton: Claim your prize\n")) << screens[over];
    EXPECT_TRUE(ScreenHas(screens[over], "button CloseLevelUpButton: Later\n")) << screens[over];
    const std::size_t lobby = test::ScreenWith(screens, "label GameStateLabel: Starting in: ", over);
    ASSERT_LT(lobby, screens.size()) << "the next ready-up\n" << ada.Output();
    EXPECT_TRUE(ScreenHas(screens[lobby], "realtime: in room \"RACE ")) << screens[lobby];
    EXPECT_TRUE(ScreenHas(screens[lobby], panel)) << "the count took it not away\n" << screens[lobby];
    const std::size_t main = test::ScreenWith(screens, "scene: MainScene", lobby);
    ASSERT_LT(main, screens.size()) << ada.Output();
    const std::size_t again = test::ScreenOf(screens, "wait 8", main);
    ASSERT_LT(again + 3, screens.size()) << ada.Output();
    EXPECT_TRUE(ScreenHas(screens[again], "realtime: in room (offline mode)")) << screens[again];
    EXPECT_TRUE(ScreenHas(screens[again], panel)) << "it comes again at home\n" << screens[again];
    EXPECT_TRUE(ScreenHas(screens[again], "button ClaimPrizeButton: Claim your prize\n")) << screens[again];
    EXPECT_FALSE(ScreenHas(screens[again + 2], panel)) << screens[again + 2];
    EXPECT_EQ(test::ListedPref(screens[again + 3], "HorseLevelUpPrizeDue"), "[0]") << screens[again + 3];
    EXPECT_EQ(test::ListedPref(screens[again + 3], "HorseLevelUpDue"), std::nullopt) << "answered";
}

}
