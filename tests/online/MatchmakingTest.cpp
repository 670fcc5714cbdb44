/*
 * Follows a player from the loading scene into a room and checks which room is joined, rejoined,
 * created or replaced by an offline one. In the online tests that need one, a second player, B,
 * holds a room on the same server without running the game's scenes, and A boots and travels
 * through the router. Frames spent in the loading scene tell an immediate entry from one that
 * waited for the random join. The last tests cover play without a server, play kept offline by
 * preference, and the room filters on their own.
 */
#include "core/text/RoomNameUtility.h"
#include "core/flow/Trans.h"
#include "online/ChooseRoomPanel.h"
#include "online/PhotonConnector.h"
#include "tests/support/SourceRoot.h"

#include "tests/support/BootWorld.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"

using namespace QuillmoorGames::Stallwend;
using engine::net::RoomInfo;

namespace {

// Player A is the world under test; B holds rooms on the same server.
struct Matchmaking : ::testing::Test {
    // A's world makes the server and B's is built on it, so this order of declaration matters.
    test::BootWorld a{true, 21};
    test::BootWorld b{*a.server, 22};

    void SetUp() override {
        // Running A's frames moves B as well; the tests never run B by itself.
        a.others.push_back(&b);
        {
            engine::Runtime::Scope scope(a.rt);
            a.rt.Single<engine::l10n::Localization>().LoadFile(test::SourceFile("tests/online/MatchmakingTest.cpp").parent_path() /
                                                              "../../content/l10n/boot.json");
        }
        for (auto* world : {&a, &b}) {
            engine::Runtime::Scope scope(world->rt);
            world->rt.GetPrefs().SetString("Mode", "Game");
        }
    }
    // B opens a room of its own (without the game's scenes) and sits in it.
    void BHolds(const std::string& name, engine::net::RoomOptions options = {12, true, true, 0}) {
        engine::Runtime::Scope scope(b.rt);
        auto& client = b.Client();
        // A test may call this twice, and the second call keeps the connection it has. A room can
        // be created only once connected, so the loop waits up to 60 frames, stepping A because
        // that is what moves B.
        if (!client.IsConnected()) {
            ASSERT_TRUE(client.Connect(PhotonConnector::gameVersion));
            for (int i = 0; i < 60 && !client.IsConnected(); ++i) a.Frames(1);
        }
        ASSERT_TRUE(client.CreateRoom(name, options));
        for (int i = 0; i < 60 && !client.InRoom(); ++i) a.Frames(1);
        ASSERT_TRUE(client.InRoom());
    }
    // Gives a plain text when A is in no room, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string ARoom() { return a.Client().CurrentRoom() ? a.Client().CurrentRoom()->Name() : "<none>"; }
    // Frames until A leaves the loading scene for its target, counted.
    int FramesInTrans() {
        // The first loop only gets A into the loading scene, so its frames are thrown away before
        // counting. Both loops have a limit, and if the scene is never reached the result is 0.
        int frames = 0;
        while (a.Active() != "Trans" && frames < 600) a.Frames(1), ++frames;
        frames = 0;
        while (a.Active() == "Trans" && frames < 1200) a.Frames(1), ++frames;
        return frames;
    }
};

TEST_F(Matchmaking, JoinsARandomRoomOfTheTypeTwoSecondsAfterTheLobby) {
    // The room must exist before A boots, so that it is in the list A gets in the lobby.
    BHolds("MAIN 000002 Pony Room");
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    // Counted before waiting for the main scene, as the loading scene would be over by then. At 60
    // frames a second, 120 frames are the 2 s wait.
    const int frames = FramesInTrans();
    EXPECT_GE(frames, 120) << "the random join waits 2 s";
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    EXPECT_EQ(ARoom(), "MAIN 000002 Pony Room");
}

TEST_F(Matchmaking, CreatesARoomWhenNoneFits) {
    // The room is open and has space, so only its name can rule it out. The spaced letters show
    // that the check sees through gaps.
    BHolds("MAIN 000002 b a d room");
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    EXPECT_NE(ARoom(), "MAIN 000002 b a d room") << "a room whose name is caught is passed over";
    // The room A made for itself must be of the main type, with 12 places, open and listed, so
    // that others can join it in turn.
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::MAIN);
    EXPECT_EQ(a.Client().CurrentRoom()->MaxPlayers(), 12);
    EXPECT_TRUE(a.Client().CurrentRoom()->IsOpen());
    EXPECT_TRUE(a.Client().CurrentRoom()->IsVisible());
}

TEST_F(Matchmaking, ComingBackFromARaceRejoinsTheMainRoomLeftBeforeIt) {
    BHolds("MAIN 000002 Pony Room");
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_EQ(ARoom(), "MAIN 000002 Pony Room");
    ASSERT_TRUE(a.Router()->LoadRaceOnlineScene());
    ASSERT_TRUE(a.RunUntilIn("RacingScene"));
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::RACE);
    EXPECT_EQ(a.Client().CurrentRoom()->MaxPlayers(), 5);
    ASSERT_TRUE(a.Router()->LoadMainScene());
    const int frames = FramesInTrans();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    // The last room A left was the race room, yet the router still remembers the main room from
    // before it.
    EXPECT_EQ(a.Router()->PreviousRoom()->Name(), "MAIN 000002 Pony Room");
    EXPECT_EQ(ARoom(), "MAIN 000002 Pony Room");
    EXPECT_LT(frames, 120) << "a rejoin does not wait for the random join";
}

TEST_F(Matchmaking, AClosedPreviousRoomIsNotRejoinedNorRandomJoined) {
    BHolds("MAIN 000002 Pony Room");
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_TRUE(a.Router()->LoadRaceOnlineScene());
    ASSERT_TRUE(a.RunUntilIn("RacingScene"));
    {
        // Closing is B's action, so B's runtime must be current for it; A's becomes current again
        // when the block ends.
        engine::Runtime::Scope bScope(b.rt);
        ASSERT_TRUE(b.Client().SetRoomOpen(false));
    }
    // Gives the closing a few frames to take effect before A sets off for its old room.
    a.Frames(5);
    ASSERT_TRUE(a.Router()->LoadMainScene());
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    // The room is still listed and has free places. Being closed is enough to stop both the rejoin
    // and the random join.
    EXPECT_NE(ARoom(), "MAIN 000002 Pony Room");
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::MAIN);
}

TEST_F(Matchmaking, AFreeRunNeverSitsInASharedRoom) {
    // An open race room with four free places, there to tempt the free run into joining it.
    BHolds("RACE 000001 Pony Room", {5, true, true, 0});
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_TRUE(a.Router()->LoadFreeRunScene());
    ASSERT_TRUE(a.RunUntilIn("RacingScene"));
    // The free run stays connected and gets a room of its own: one place, closed and hidden. Its
    // nine-character name carries no type, so GetRoomType finds it INVALID.
    EXPECT_FALSE(a.Client().OfflineMode());
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::INVALID);
    EXPECT_EQ(ARoom().size(), 9u);
    EXPECT_EQ(a.Client().CurrentRoom()->MaxPlayers(), 1);
    EXPECT_FALSE(a.Client().CurrentRoom()->IsOpen());
    EXPECT_FALSE(a.Client().CurrentRoom()->IsVisible());
    EXPECT_EQ(a.rt.GetPrefs().GetInt("gamemode"), 0);
}

TEST_F(Matchmaking, AnOfflineRaceOnlinePlaysInAPrivateRoom) {
    BHolds("RACE 000001 Pony Room", {5, true, true, 0});
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_TRUE(a.Router()->LoadRaceOfflineScene());
    ASSERT_TRUE(a.RunUntilIn("RacingScene"));
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::INVALID);
    // The stored mode is what tells this race from a free run, which stores 0; both sit in a room
    // whose name has no type.
    EXPECT_EQ(a.rt.GetPrefs().GetInt("gamemode"), 2);
}

// Both lists have their way home; the back key on a list takes it too (held on, it ends nothing).
TEST_F(Matchmaking, EveryRoomListOffersHomeAndItsBackKeyLeadsThere) {
    BHolds("RACE 000001 Pony Room", {5, true, true, 0});
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_TRUE(a.Router()->LoadRaceOnlineScene());
    ASSERT_TRUE(a.RunUntilIn("Trans"));
    // Time for the room list to arrive and its rows to be built.
    a.Frames(10);
    auto* trans = engine::Object::FindObjectOfType<Trans>();
    ASSERT_TRUE(trans->showingRoomsPanel);
    EXPECT_TRUE(trans->HomeButtonShown());
    auto* row = engine::GameObject::Find("UI Root/RoomPanel/RoomGrid/RoomRow(Clone)");
    ASSERT_NE(row, nullptr);
    // The row shows the name without its "RACE 000001 " prefix. B is alone in the room, hence 1 of
    // 5.
    EXPECT_EQ(row->transform().GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>()->text(), "Pony Room");
    EXPECT_EQ(row->transform().GetChild(1)->gameObject().GetComponent<engine::ui::UILabel>()->text(), "1/5 players");
    // The key is left down while the scene changes, so the main scene starts with it held. It must
    // not take that as a wish to quit.
    a.rt.Single<engine::input::Input>().InjectKeyDown("escape");
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    EXPECT_FALSE(a.rt.Single<engine::input::Input>().quitRequested());
    a.rt.Single<engine::input::Input>().InjectKeyUp("escape");

    {
        // B has to leave its race room before it can create the main room below.
        engine::Runtime::Scope bScope(b.rt);
        b.Client().LeaveRoom();
    }
    a.Frames(5);
    BHolds("MAIN 000002 Pony Room");
    ASSERT_TRUE(a.Router()->ChooseMainRoom());
    ASSERT_TRUE(a.RunUntilIn("Trans"));
    a.Frames(10);
    // The loading scene has been loaded anew, so the earlier pointer is stale and the object must
    // be looked up again.
    trans = engine::Object::FindObjectOfType<Trans>();
    ASSERT_TRUE(trans->showingRoomsPanel);
    EXPECT_TRUE(trans->HomeButtonShown());
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Join"));
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    EXPECT_EQ(ARoom(), "MAIN 000002 Pony Room");
}

TEST_F(Matchmaking, AnEmptyListForAnOnlineRaceCreatesARaceRoomAtOnce) {
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    ASSERT_TRUE(a.Router()->LoadRaceOnlineScene());
    // Nobody holds a room here, so there is nothing to list or wait for, and the stay is shorter
    // than the 2 s random join.
    EXPECT_LT(FramesInTrans(), 120);
    ASSERT_TRUE(a.RunUntilIn("RacingScene"));
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::RACE);
}

TEST_F(Matchmaking, ARefusedRoomIsNotTriedAgainAndTheConnectorCreatesOne) {
    BHolds("MAIN 000002 Pony Room");
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilActive("Trans"));
    // Half a second in: A has its list but is still inside the 2 s wait, so the closing happens
    // between the listing and the join.
    a.Frames(30);
    {
        // The room closes after the list was sent: the next list is not yet there.
        engine::Runtime::Scope bScope(b.rt);
        ASSERT_TRUE(b.Client().SetRoomOpen(false));
    }
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    // The join is refused, and A ends in a main room other than the one it had picked.
    EXPECT_NE(ARoom(), "MAIN 000002 Pony Room");
    EXPECT_EQ(RoomNameUtility::GetRoomType(ARoom()), RoomType::MAIN);
}

TEST_F(Matchmaking, CreationThatKeepsFailingEndsOfflineInALocalRoom) {
    // Closed and hidden, so A can neither see nor join it. It serves only to keep its name taken
    // on the server.
    BHolds("MAIN 000007 Pony Room", {12, false, false, 0});
    engine::Runtime::Scope scope(a.rt);
    a.Boot();
    ASSERT_TRUE(a.RunUntilActive("Trans"));
    // Every new room name is the one B already holds.
    a.rt.GetRandom().Script({1, 7, 1, 7, 1, 7});
    ASSERT_TRUE(a.RunUntilIn("MainScene"));
    // Once the scripted names have been refused, the game goes offline but still gives the player
    // a room, so the main scene can run as usual.
    EXPECT_TRUE(a.Client().OfflineMode());
    EXPECT_TRUE(a.Client().InRoom());
    EXPECT_TRUE(a.rt.Logs().Contains("attempt 3"));
}

TEST(MatchmakingOffline, NoServerTurnsARaceIntoAComputerRaceAndKeepsAFreeRun) {
    struct Case {
        // A pointer to a member function lets one loop go through all three loaders.
        bool (TransDDOL::*load)();
        int gamemode;
    };
    const Case cases[] = {{&TransDDOL::LoadRaceOnlineScene, 2}, {&TransDDOL::LoadRaceOfflineScene, 2},
                          {&TransDDOL::LoadFreeRunScene, 0}};
    for (const auto& c : cases) {
        // A new world for each case, because offline mode and the stored gamemode would otherwise
        // carry over from the case before.
        test::BootWorld world;  // no server to reach
        engine::Runtime::Scope scope(world.rt);
        world.rt.GetPrefs().SetString("Mode", "Game");
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
        ASSERT_TRUE((world.Router()->*c.load)());
        ASSERT_TRUE(world.RunUntilIn("RacingScene"));
        EXPECT_TRUE(world.Client().OfflineMode());
        // The online race ends with 2, the same as the offline race, since no other players can be
        // reached. The free run keeps its 0.
        EXPECT_EQ(world.rt.GetPrefs().GetInt("gamemode"), c.gamemode);
    }
}

TEST(MatchmakingOffline, KeepOfflineRacesLoadAtOnceInALocalRoomAndKeepTheStoredMode) {
    // This world does have a server, so being offline below can only come from the KeepMainOffline
    // preference.
    test::BootWorld world(true);
    engine::Runtime::Scope scope(world.rt);
    world.rt.GetPrefs().SetString("Mode", "Game");
    world.rt.GetArrayPrefs().SetBool("KeepMainOffline", true);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    ASSERT_TRUE(world.Router()->LoadFreeRunScene());
    // The short limit of 1.5 s is part of the test: waiting for a connection or for the 2 s random
    // join would overrun it.
    ASSERT_TRUE(world.RunUntilIn("RacingScene", 1.5));
    EXPECT_TRUE(world.Client().OfflineMode());
    EXPECT_EQ(world.rt.GetPrefs().GetInt("gamemode"), 0);
    // No connection is open on the server, so the game did not go online and then merely switch to
    // offline mode.
    EXPECT_EQ(world.server->ConnectionCount(), 0u);
}

// One room, the type being asked for, and what each of the two filters should say. The two answers
// are separate because a room can be listed and still not be picked at random.
struct FilterCase {
    RoomInfo room;
    RoomType type;
    bool listed;
    bool randomJoined;
};

TEST(MatchmakingFilters, ListAndRandomJoinRules) {
    engine::Runtime rt;
    engine::Runtime::Scope scope(rt);
    // Supplies the words that the two badly named rooms below are caught by.
    test::UseModerationFixture(rt);
    // Random joining keeps a margin: with three places free (9 of 12, 2 of 5) a room is picked,
    // with two free (10 of 12, 3 of 5) it is only listed. A closed room is also listed but not
    // picked, while full, hidden, badly named or wrongly typed rooms fail both. A START room fails
    // even when its own type is asked for.
    const FilterCase cases[] = {
        {{"MAIN 000001 Pony Room", 9, 12, true, true}, RoomType::MAIN, true, true},
        {{"MAIN 000001 Pony Room", 10, 12, true, true}, RoomType::MAIN, true, false},
        {{"MAIN 000001 Pony Room", 12, 12, true, true}, RoomType::MAIN, false, false},
        {{"RACE 000001 Pony Room", 2, 5, true, true}, RoomType::RACE, true, true},
        {{"RACE 000001 Pony Room", 3, 5, true, true}, RoomType::RACE, true, false},
        {{"RACE 000001 Pony Room", 1, 5, true, true}, RoomType::MAIN, false, false},
        {{"MAIN 000001 Pony Room", 1, 12, true, false}, RoomType::MAIN, false, false},
        {{"MAIN 000001 Pony Room", 1, 12, false, true}, RoomType::MAIN, true, false},
        {{"MAIN 000001 rude room", 1, 12, true, true}, RoomType::MAIN, false, false},
        {{"MAIN 000001 englishbad", 1, 12, true, true}, RoomType::MAIN, false, false},
        {{"START 00001 Pony Room", 1, 5, true, true}, RoomType::START, false, false},
        {{"AB12CD34E", 0, 1, true, true}, RoomType::MAIN, false, false},
    };
    for (const auto& c : cases) {
        // The rows share names, so the trace adds the player count and flags to show which one
        // failed.
        SCOPED_TRACE(c.room.name + " " + std::to_string(c.room.playerCount) + "/" + std::to_string(c.room.maxPlayers) +
                     (c.room.isOpen ? " open" : " closed") + (c.room.isVisible ? " visible" : " hidden"));
        EXPECT_EQ(PhotonConnector::DisplayRoomFilter(c.room, c.type), c.listed);
        EXPECT_EQ(PhotonConnector::RandomRoomJoinFilter(c.room, c.type), c.randomJoined);
    }
}

}
