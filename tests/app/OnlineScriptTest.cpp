// Named players' front ends on one stallwend-server: what the world line shows of the others, the
// idle drop to offline, and the main rooms' list and its ways back.
#include "tests/support/ScriptScreens.h"
#include "tests/support/ServerPlayers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::testing::ChildProcess;
using test::ScreenHas;
using test::ScriptScreens;

// The points of a screen's world line ("NAME at (X, Y)").
std::vector<std::pair<long, long>> WorldPoints(const std::string& screen) {
    std::vector<std::pair<long, long>> points;
    const std::size_t line = screen.find("  world (");
    if (line == std::string::npos) return points;
    const std::string world = screen.substr(line, screen.find('\n', line) - line);
    const std::regex point(R"( at \((-?\d+), (-?\d+)\))");
    for (std::sregex_iterator it(world.begin(), world.end(), point), end; it != end; ++it)
        points.emplace_back(std::stol((*it)[1]), std::stol((*it)[2]));
    return points;
}

using OnlineScript = test::ServerPlayers;

// Ada sees Bea's horse (which Bea's seed puts in Ada's view) by Bea's name and taps it by that
// name, which opens its feeding panel; Bea sees Ada's. Every thing on either world line stands at
// a point of the screen, the farm whose box reaches below the screen's edge too.
TEST_F(OnlineScript, AnotherPlayersHorseGoesByItsPlayersNameAndEveryWorldPointIsOnTheScreen) {
    auto ada = Named("Ada", 3, "wait 20\nscreen\ntapworld Bea's horse\nwait 10\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    auto bea = Named("Bea", 8, "wait 18\nscreen\nwait 12\n");
    ASSERT_TRUE(server->WaitFor("joined room MAIN", 15s)) << server->Output();
    ReadToTheEnd(*ada);
    ReadToTheEnd(*bea);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    ASSERT_EQ(bea->Wait(10s), 0) << bea->Output();

    const auto adas = ScriptScreens(ada->Output());
    ASSERT_EQ(adas.size(), 4u) << ada->Output();
    ASSERT_TRUE(ScreenHas(adas[1], "with 2 players")) << adas[1];
    EXPECT_TRUE(ScreenHas(adas[1], "label FollowLabel_Bea/Label: Bea\n")) << adas[1];
    EXPECT_TRUE(ScreenHas(adas[1], ", Bea's horse at (")) << adas[1];
    EXPECT_FALSE(ScreenHas(adas[1], "_MainView(Clone) at")) << "no horse goes by its model's name but Ada's own\n" << adas[1];
    EXPECT_TRUE(ScreenHas(adas[3], "label RemoteEnergyBar/Fraction: ")) << "Bea's horse's feeding panel\n" << adas[3];
    const auto beas = ScriptScreens(bea->Output());
    ASSERT_EQ(beas.size(), 3u) << bea->Output();
    EXPECT_TRUE(ScreenHas(beas[1], "Ada's horse at (")) << beas[1];

    for (const auto* screens : {&adas, &beas})
        for (const std::string& screen : *screens) {
            if (!ScreenHas(screen, "scene: MainScene")) continue;
            ASSERT_FALSE(WorldPoints(screen).empty()) << screen;
            for (const auto& [x, y] : WorldPoints(screen)) {
                EXPECT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 720) << "(" << x << ", " << y << ")\n" << screen;
            }
        }
}

// The idle limit (12 s here, 200 s unless the game is told otherwise) takes Ada out of her room to
// the main scene offline; the dialog there says so and names the way back, and goes with its Ok;
// the menu's room change then takes her back online, where nothing more is said of it.
TEST_F(OnlineScript, APlayerTheIdleLimitTakesOfflineIsToldSoWithTheWayBack) {
    gameOptions = {"--idle-limit", "12"};
    auto ada = Named("Ada", 3, "wait 9\nscreen\nwait 8\nscreen\ntap Button1\nwait 1\n"
                               "tap MenuButton\nwait 1\ntap ChooseMainRoomButton\nwait 10\n");
    ReadToTheEnd(*ada);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    const auto screens = ScriptScreens(ada->Output());
    ASSERT_EQ(screens.size(), 10u) << ada->Output();
    EXPECT_TRUE(ScreenHas(screens[1], "realtime: in room \"MAIN")) << screens[1];
    EXPECT_FALSE(ScreenHas(screens[1], "You are playing offline")) << screens[1];
    const std::string& dropped = screens[3];
    EXPECT_TRUE(ScreenHas(dropped, "realtime: in room (offline mode)")) << dropped;
    EXPECT_TRUE(ScreenHas(dropped, "label Dialog2(Clone)/Header: You are playing offline\n")) << dropped;
    EXPECT_TRUE(ScreenHas(dropped, "label Dialog2(Clone)/Body: You were away for a while, so the game left your room and "
                                   "went offline. To play with others again, open the Menu and tap Change room or Race "
                                   "online.\n"))
        << dropped;
    EXPECT_TRUE(ScreenHas(dropped, "button Button1: Ok\n")) << dropped;
    EXPECT_FALSE(ScreenHas(screens[5], "You are playing offline")) << "the Ok closes it\n" << screens[5];
    EXPECT_TRUE(ScreenHas(screens[9], "scene: MainScene")) << screens[9];
    EXPECT_TRUE(ScreenHas(screens[9], "realtime: in room \"MAIN")) << "back online\n" << screens[9];
    EXPECT_FALSE(ScreenHas(screens[9], "You are playing offline")) << screens[9];
}

// The room the screen's header names, online or offline.
std::string RoomOf(const std::string& screen) {
    const std::regex room(R"re(realtime: in room (?:\(offline mode\) )?"([^"]*)")re");
    std::smatch m;
    return std::regex_search(screen, m, room) ? m[1].str() : "";
}

// The idle limit (12 s) takes Ada offline once: its notice, left up for 30 s more without a touch,
// stays in the same offline room (nothing loads the main scene again), and its Ok then answers.
TEST_F(OnlineScript, TheIdleLimitTakesAPlayerOfflineOnceAndTheNoticeLeftUpStillAnswers) {
    gameOptions = {"--idle-limit", "12"};
    std::string untouched;
    for (int i = 0; i < 30; ++i) untouched += "wait 1\n";
    auto ada = Named("Ada", 3, "wait 9\nscreen\nwait 8\n" + untouched + "tap Button1\nwait 1\n");
    ReadToTheEnd(*ada);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    const auto screens = ScriptScreens(ada->Output());
    ASSERT_EQ(screens.size(), 35u) << ada->Output();
    EXPECT_TRUE(ScreenHas(screens[1], "realtime: in room \"MAIN")) << screens[1];
    const std::string offline = RoomOf(screens[2]);
    ASSERT_TRUE(ScreenHas(screens[2], "realtime: in room (offline mode)")) << screens[2];
    for (std::size_t i = 2; i < 33; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ScreenHas(screens[i], "scene: MainScene")) << screens[i];
        ASSERT_EQ(RoomOf(screens[i]), offline) << "the same offline room\n" << screens[i];
        ASSERT_TRUE(ScreenHas(screens[i], "label Dialog2(Clone)/Header: You are playing offline\n")) << screens[i];
    }
    EXPECT_TRUE(ScreenHas(screens[32], "button Button1: Ok\n")) << "the Ok answers\n" << screens[32];
    EXPECT_FALSE(ScreenHas(screens[34], "You are playing offline")) << "the Ok closed it\n" << screens[34];
    EXPECT_EQ(RoomOf(screens[34]), offline) << screens[34];
}

// Ada opens the list of main rooms (the menu's Change room), where Bea's room, which Ada came
// from, is listed beside the way home; the back key takes her back to that room, not out of the
// game, and so does Home the second time.
TEST_F(OnlineScript, TheMainRoomListHasAWayBackAndItsBackKeyLeadsThereToo) {
    auto bea = Named("Bea", 8, "wait 60\n");
    ASSERT_TRUE(server->WaitFor("created room MAIN", 15s)) << server->Output();
    const std::string toTheList = "tap MenuButton\nwait 1\ntap ChooseMainRoomButton\nwait 4\n";
    auto ada = Named("Ada", 3, "wait 8\n" + toTheList + "key escape\nwait 6\n" + toTheList + "tap HomeButton\nwait 6\n");
    ReadToTheEnd(*ada);
    ASSERT_EQ(ada->Wait(10s), 0) << ada->Output();
    const auto screens = ScriptScreens(ada->Output());
    ASSERT_EQ(screens.size(), 13u) << ada->Output();
    const std::string room = RoomOf(screens[0]);
    ASSERT_TRUE(ScreenHas(screens[0], "with 2 players")) << "in Bea's room\n" << screens[0];
    for (std::size_t list : {4u, 10u}) {
        SCOPED_TRACE(list);
        EXPECT_TRUE(ScreenHas(screens[list], "scene: Trans")) << screens[list];
        EXPECT_TRUE(ScreenHas(screens[list], "label RoomPanelTitle: Choose a room\n")) << screens[list];
        EXPECT_TRUE(ScreenHas(screens[list], "button Join: Join")) << screens[list];
        EXPECT_TRUE(ScreenHas(screens[list], "button HomeButton: Home\n")) << screens[list];
    }
    for (std::size_t back : {6u, 12u}) {
        SCOPED_TRACE(back);
        EXPECT_FALSE(ScreenHas(screens[back - 1], "the game quit")) << screens[back - 1];
        EXPECT_TRUE(ScreenHas(screens[back], "scene: MainScene")) << screens[back];
        EXPECT_EQ(RoomOf(screens[back]), room) << "the room she came from\n" << screens[back];
    }
    bea->Signal(SIGINT);
    ReadToTheEnd(*bea);
}

}
