// A game that could not go online tells the player why, with the way back: a server at its user
// limit, a server that cannot be reached, a connection lost with its server, and the race that
// became one against computer horses.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"
#include "tests/support/ServerPlayers.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test::ScreenHas;
using test::ScriptScreens;

// The main scene's dialog of a game gone offline by itself, saying why and the way back.
void ExpectToldOffline(const std::string& screen, const std::string& body) {
    EXPECT_TRUE(ScreenHas(screen, "realtime: in room (offline mode)")) << screen;
    EXPECT_TRUE(ScreenHas(screen, "label Dialog2(Clone)/Header: You are playing offline\n")) << screen;
    EXPECT_TRUE(ScreenHas(screen, "label Dialog2(Clone)/Body: " + body + "\n")) << screen;
}

// A server that takes one player at a time.
class RefusedConnectionScript : public test::ServerPlayers {
protected:
    void SetUp() override {
        serverOptions = {"--max-clients", "1"};
        ServerPlayers::SetUp();
    }
    // Past the race tutorial too, with a horse that has the energy to race.
    std::unique_ptr<engine::testing::ChildProcess> Racer(const std::string& name, const std::string& script) {
        return Named(name, 3, script, [](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(10));
        });
    }
};

// Ada takes the server's one place and holds it until Bea is done; Bea's game is refused at its
// limit. Bea's main scene, offline, says so with the way back, until its Ok; her online race is
// then a race against computer horses, and its lobby says that too.
TEST_F(RefusedConnectionScript, ARefusedPlayerIsToldAndHerOnlineRaceSaysItIsOffline) {
    auto ada = Racer("Ada", "wait 120\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    auto bea = Racer("Bea", "wait 4\ntap Button1\nwait 1\ntap MenuButton\nwait 1\ntap MenuTabsTab1\nwait 1\n"
                            "tap OnlineRace\nwait 4\n");
    ReadToTheEnd(*bea);
    ASSERT_EQ(bea->Wait(10s), 0) << bea->Output();
    const auto screens = ScriptScreens(bea->Output());
    ASSERT_EQ(screens.size(), 9u) << bea->Output();
    ExpectToldOffline(screens[0], "The server is full right now, so the game could not go online and plays offline. "
                                  "To try again, open the Menu and tap Change room.");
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
    auto ada = Named("Ada", 3, "wait 10\nwait 4\ntap Button1\nwait 1\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    ReadFor(2s, {ada.get()});
    server->Signal(GetParam());
    ReadToTheEnd(*ada);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    const auto screens = ScriptScreens(ada->Output());
    ASSERT_EQ(screens.size(), 4u) << ada->Output();
    EXPECT_TRUE(ScreenHas(screens[1], "scene: MainScene")) << screens[1];
    ExpectToldOffline(screens[1], "The connection to the server was lost, so the game went offline. To play with "
                                  "others again, open the Menu and tap Change room.");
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
    ExpectToldOffline(screens[6], "The game could not reach the server, so it could not go online and plays offline. "
                                  "To try again, open the Menu and tap Change room.");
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
