// A game that could not go online tells the player why, with the way back: a server at its user
// limit, a server that cannot be reached, a connection lost with its server, and the race that
// became one against computer horses.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"
#include "tests/support/ServerPlayers.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test::ScreenHas;
using test::ScriptScreens;

// A server that takes one player at a time.
class RefusedConnectionScript : public test::ServerPlayers {
protected:
    void SetUp() override {
        serverOptions = {"--max-clients", "1"};
        ServerPlayers::SetUp();
    }
    // A named returning player, past the story, the tutorial and the race tutorial, with a
    // horse that has the energy to race and no free drop due today.
    std::unique_ptr<engine::testing::ChildProcess> Named(const std::string& name, const std::string& script) {
        return Player(name, 3, script, [&name](engine::Runtime& rt) {
            test::StoreSettled(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", name);
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(10));
            rt.GetProtectedPrefs().SetString("CurrencyDropTime",
                                             engine::DateText::ToStorage(engine::DateTime::Now().AddDays(1)));
        });
    }
};

// Ada takes the server's one place and holds it until Bea is done; Bea's game is refused at its
// limit. Bea's main scene, offline, says so with the way back, until its Ok; her online race is
// then a race against computer horses, and its lobby says that too.
TEST_F(RefusedConnectionScript, ARefusedPlayerIsToldAndHerOnlineRaceSaysItIsOffline) {
    auto ada = Named("Ada", "wait 120\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    auto bea = Named("Bea", "wait 4\ntap Button1\nwait 1\ntap MenuButton\nwait 1\ntap MenuTabsTab1\nwait 1\n"
                            "tap OnlineRace\nwait 4\n");
    ReadToTheEnd(*bea);
    ASSERT_EQ(bea->Wait(10s), 0) << bea->Output();
    const auto screens = ScriptScreens(bea->Output());
    ASSERT_EQ(screens.size(), 9u) << bea->Output();
    const std::string& refused = screens[0];
    EXPECT_TRUE(ScreenHas(refused, "realtime: in room (offline mode)")) << refused;
    EXPECT_TRUE(ScreenHas(refused, "label Dialog2(Clone)/Header: You are playing offline\n")) << refused;
    EXPECT_TRUE(ScreenHas(refused, "label Dialog2(Clone)/Body: The server is full right now, so the game could not go "
                                   "online and plays offline. To try again, open the Menu and tap Change room.\n"))
        << refused;
    EXPECT_FALSE(ScreenHas(screens[2], "Dialog2(Clone)")) << "the Ok closes it\n" << screens[2];
    const std::string& lobby = screens[8];
    EXPECT_TRUE(ScreenHas(lobby, "scene: RacingScene")) << lobby;
    EXPECT_TRUE(ScreenHas(lobby, "label OfflineRaceNotice: The server is full right now: this race is offline, against "
                                 "computer horses\n"))
        << lobby;
    // Ada leaves now: the interrupt ends her game (128 + SIGINT), not a fault of its own.
    ada->Signal(SIGINT);
    ReadToTheEnd(*ada);
    EXPECT_EQ(ada->Wait(10s), 128 + SIGINT) << ada->Output();
}

// A server that stops while its player is online in the main scene, killed or sent SIGTERM: the
// game, its rejoin refused, goes offline and tells the player the connection was lost, with the
// way back (the server could be reached once: it is no unreachable server).
class LostServerScript : public test::ServerPlayers, public ::testing::WithParamInterface<int> {};

TEST_P(LostServerScript, ALostConnectionIsToldAsLostNotAsAServerThatCouldNotBeReached) {
    auto ada = Player("Ada", 3, "wait 10\nwait 4\ntap Button1\nwait 1\n", [](engine::Runtime& rt) {
        test::StoreSettled(rt);
        rt.GetProtectedPrefs().SetString("PlayerName", "Ada");
        rt.GetProtectedPrefs().SetString("CurrencyDropTime",
                                         engine::DateText::ToStorage(engine::DateTime::Now().AddDays(1)));
    });
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    ReadFor(2s, {ada.get()});
    server->Signal(GetParam());
    ReadToTheEnd(*ada);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    const auto screens = ScriptScreens(ada->Output());
    ASSERT_EQ(screens.size(), 4u) << ada->Output();
    const std::string& told = screens[1];
    EXPECT_TRUE(ScreenHas(told, "scene: MainScene")) << told;
    EXPECT_TRUE(ScreenHas(told, "realtime: in room (offline mode)")) << told;
    EXPECT_TRUE(ScreenHas(told, "label Dialog2(Clone)/Header: You are playing offline\n")) << told;
    EXPECT_TRUE(ScreenHas(told, "label Dialog2(Clone)/Body: The connection to the server was lost, so the game went "
                                "offline. To play with others again, open the Menu and tap Change room.\n"))
        << told;
    EXPECT_FALSE(ScreenHas(screens[3], "Dialog2(Clone)")) << "the Ok closes it\n" << screens[3];
}

INSTANTIATE_TEST_SUITE_P(KilledOrStopped, LostServerScript, ::testing::Values(SIGKILL, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGKILL ? "Killed" : "Stopped");
                         });

// A returning player who keeps to the offline main scene, with a server set up that nothing
// answers: the menu's switch to play online cannot go online, and says so.
class UnreachableServerScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(test::StoreSettledOnTheMap); }
};

TEST_F(UnreachableServerScript, TheMenusSwitchToOnlineWithNoServerReachableSaysItCouldNotGoOnline) {
    // Port 1 on loopback: refused at once.
    const test::GameRun run = Run("wait 3\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\ntap OfflineSwitch\nwait 3\n"
                                  "tap Button1\nwait 0.5\n",
                                  " --server 127.0.0.1:1");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 9u) << run.out;
    EXPECT_FALSE(ScreenHas(screens[0], "Dialog2(Clone)")) << "offline by choice: nothing to tell\n" << screens[0];
    const std::string& after = screens[6];
    EXPECT_TRUE(ScreenHas(after, "realtime: in room (offline mode)")) << after;
    EXPECT_TRUE(ScreenHas(after, "label Dialog2(Clone)/Body: The game could not reach the server, so it could not go "
                                 "online and plays offline. To try again, open the Menu and tap Change room.\n"))
        << after;
    EXPECT_FALSE(ScreenHas(screens[8], "Dialog2(Clone)")) << screens[8];
}

// The first run plays offline by design: a named profile whose tutorial is about to begin, which
// could not go online, hears nothing of it over the tutorial's welcome.
TEST_F(UnreachableServerScript, TheFirstRunSaysNothingOfPlayingOffline) {
    Prepare([](engine::Runtime& rt) {
        test::StoreSettled(rt);
        rt.GetPrefs().SetString("Mode", "Tutorial");
        rt.GetProtectedPrefs().SetBool("TutorialIsComplete", false);
        rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
        rt.GetArrayPrefs().SetBool("PlayerNameSet", true);
    });
    const test::GameRun run = Run("wait 8\n", " --server 127.0.0.1:1");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 1u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "realtime: in room (offline mode)")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "Welcome to Stallwend!")) << "the tutorial runs\n" << screens[0];
    EXPECT_FALSE(ScreenHas(screens[0], "Dialog2(Clone)")) << screens[0];
}

}
