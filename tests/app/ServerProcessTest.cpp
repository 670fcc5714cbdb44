// stallwend-server as a child process on a free loopback port, with real clients over TCP.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Stores.h"
#include "engine/net/NetworkView.h"
#include "engine/net/TcpServer.h"
#include "engine/net/Wire.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseDataManager.h"
#include "tests/horses/HorseTestParts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NetHarness.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <csignal>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using engine::testing::ChildProcess;
using engine::testing::NetHarness;
namespace net = engine::net;

using engine::testing::ServerProcess;
constexpr const char* kLoopback = ServerProcess::kLoopback;

// Client 0 takes the room first and becomes actor 1, client 1 follows as actor 2. Client 1 then
// leaves by itself, while client 0 stays connected so that it can witness the shutdown.
TEST_F(ServerProcess, LogsConnectsJoinsAndDropsAndEndsCleanlyOnSigterm) {
    NetHarness h(2);
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    EXPECT_TRUE(server->WaitFor("from 127.0.0.1:", 2s));
    EXPECT_TRUE(server->WaitFor("(Player0) created room R as actor 1", 2s));
    EXPECT_TRUE(server->WaitFor("(Player1) joined room R as actor 2", 2s));
    h.Client(1).Disconnect();
    h.Step(20);
    EXPECT_TRUE(server->WaitFor(" closed", 2s));
    // Client 0 is still connected here, which the last two checks need: its disconnect must come
    // from the server's stop and not from a call of its own.
    server->Signal(SIGTERM);
    EXPECT_TRUE(server->WaitFor("SIGTERM: stopping", 2s)) << server->Output();
    EXPECT_TRUE(server->WaitFor("room server: stopped", 2s)) << server->Output();
    EXPECT_EQ(server->Wait(5s), 0);
    // The server process has already ended at this point. The client notices while its runtime is
    // stepped, so the check polls instead of looking once.
    EXPECT_TRUE(h.StepUntil([&] { return !h.Client(0).IsConnected(); }, 1000)) << "the client heard that the server went";
    EXPECT_TRUE(h.Calls(0).Has("Disconnected:1039")) << ::testing::PrintToString(h.Calls(0).lines);
}

TEST_F(ServerProcess, TwoRuntimesShareARoomAndAHorsesLookChangeReachesTheOther) {
    using namespace QuillmoorGames::Stallwend;
    namespace parts = QuillmoorGames::Stallwend::testing;
    NetHarness h(2, parts::SetUpHorses);
    // Both runtimes get the scripts before they connect, so client 1 can build its own copy of a
    // horse that client 0 spawns.
    for (int i = 0; i < h.Count(); ++i) parts::AddScripts(h.RuntimeAt(i));
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Seat("MAIN 000001 Meadow", {0, 1}));
    int viewID = 0;
    {
        // Instance() and FindObjectOfType take no runtime argument, so the scope selects client
        // 0's runtime for them. The block ends the scope before client 1 is looked at.
        engine::Runtime::Scope scope(h.RuntimeAt(0));
        auto& manager = HorseDataManager::Instance();
        manager.AddNewHorseData(0, std::make_shared<HorseData>(parts::FullLook()));
        HorseBody* body = engine::Object::FindObjectOfType<HorseSpawner>()->SpawnHorseBody(
            manager.GetHorseData(0), {1, 0, 2}, engine::Quaternion::identity, true);
        ASSERT_NE(body, nullptr);
        // The view ID names the same horse on both clients. It is kept outside the block because
        // it is the key by which client 1's copy is looked up.
        viewID = body->GetComponent<net::NetworkView>()->viewID();
        body->ChangeHeadAccessory(HeadAccessory::Mask9);
    }
    // Answers false while the view or its body has not arrived yet, so it can be polled from the
    // start. The comparison is with a list of one: an old accessory still hanging beside the new
    // one on the head joint fails it too.
    auto copyShows = [&](const std::string& head) {
        net::NetworkView* view = h.Client(1).FindView(viewID);
        HorseBody* copy = view ? view->GetComponent<HorseBody>() : nullptr;
        return copy && parts::Attached(copy->headJoint.Get()) == std::vector<std::string>{head};
    };
    EXPECT_TRUE(h.StepUntil([&] { return copyShows("HeadAccessory_9(Clone)"); }, 2000));
}

TEST_F(ServerProcess, AClientSendingGarbageOrAnOversizedFrameIsDroppedAndTheOthersGoOn) {
    NetHarness h(2);
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    struct Case {
        const char* name;
        // The first four bytes give the payload length, low byte first. {3, 0, 0, 0} announces the
        // three bytes that follow, while {0, 0, 0x20, 0} announces 0x20 * 65536 = 2097152 bytes,
        // of which three are sent: the server has to refuse on the length alone.
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        {"a frame that is no message", {3, 0, 0, 0, 0xff, 0xfe, 0xfd}},
        {"a frame above the cap", {0, 0, 0x20, 0, 1, 2, 3}},
        {"an empty frame", {0, 0, 0, 0}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare socket is used because the harness clients send well-formed messages. It never
        // says hello or joins the room.
        const int fd = RawSocket();
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
        // Checked before this side closes the socket, so the end of the connection seen here is
        // the server's doing.
        EXPECT_TRUE(ClosedByServer(fd, 3s));
        ::close(fd);
        // A new key each round (round1, round2, round3) keeps a property left from an earlier
        // round from satisfying the check below.
        const std::string key = "round" + std::to_string(++round);
        h.Client(0).SetLocalPlayerProperties({{key, net::Value(round)}});
        // Player 1 is client 0, looked up in client 1's view of the room. The property can get
        // there only through the server, which shows that it still relays after the drop.
        EXPECT_TRUE(h.StepUntil([&] { return h.Client(1).CurrentRoom()->GetPlayer(1)->Get<std::int32_t>(key).has_value(); }, 1000));
    }
    EXPECT_TRUE(h.Client(0).InRoom());
    EXPECT_TRUE(h.Client(1).InRoom());
    EXPECT_TRUE(server->WaitFor("dropped: a malformed message", 2s)) << server->Output();
    // The length is the one encoded in the second case, 0x20 * 65536.
    EXPECT_TRUE(server->WaitFor("dropped: a frame of 2097152 bytes", 2s)) << server->Output();
    EXPECT_TRUE(server->WaitFor("dropped: a frame of 0 bytes", 2s)) << server->Output();
}

// A raw socket joins as actor 2 and then never reads, while client 0 floods the room until the
// server gives the reader up.
TEST_F(ServerProcess, AClientThatStopsReadingIsDroppedWhenItsQueueIsFull) {
    NetHarness h(1);
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Seat("R", {0}));
    const int fd = RawSocket();
    ASSERT_GE(fd, 0);
    // The socket plays a client by hand: it introduces itself and asks for the room in that order,
    // without reading any reply.
    for (const net::wire::Message& m : {net::wire::Message{net::wire::Hello{NetHarness::kGameVersion, "Sleeper", 0, 0}},
                                        net::wire::Message{net::wire::JoinRoomRequest{"R", {}}}}) {
        const net::wire::Bytes framed = Framed(m);
        ASSERT_EQ(::write(fd, framed.data(), framed.size()), static_cast<ssize_t>(framed.size()));
    }
    // The flood must wait until the sleeper is in the room, otherwise there is nobody for the
    // server to queue the calls for.
    ASSERT_TRUE(h.StepUntil([&] { return h.Calls(0).Has("Entered:2"); }, 2000));
    // The sleeper reads nothing while the room streams far more than its queue holds.
    engine::Runtime::Scope scope(h.RuntimeAt(0));
    net::NetworkView& loader = engine::GameObject::Create("Loader").AddComponent<net::NetworkView>();
    loader.SetViewID(1);
    // Three blobs a call and four calls a round make 3 * 4 * 16000 = 192000 bytes of text per
    // step. The 400 rounds are the upper bound, about 77 MB, and the loop ends as soon as the
    // sleeper has left.
    const std::string blob(16000, 'x');
    bool dropped = false;
    for (int round = 0; round < 400 && !dropped; ++round) {
        for (int k = 0; k < 4; ++k) loader.RPC("Load", net::RpcTarget::Others, blob, blob, blob);
        h.Step();
        dropped = h.Calls(0).Has("Left:2");
    }
    // The sleeper's socket stays open until these checks are done. Closing it earlier would let it
    // leave by its own hang-up instead of by the full queue.
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(server->WaitFor("its send queue is full", 2s)) << server->Output();
    EXPECT_TRUE(h.Client(0).InRoom());
    ::close(fd);
}

TEST_F(ServerProcess, AKilledClientLeavesItsRoomAndItsBufferedCallsGoWithIt) {
    NetHarness h(2);
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Seat("R", {0}));
    // The client lives in a process of its own so that it can be killed without any leave or
    // disconnect message. Its buffered call goes to view 1, which client 1 does not have.
    const pid_t child = ForkClient([](net::Transport& link) {
        SendMessage(link, net::wire::Hello{NetHarness::kGameVersion, "Doomed", 0, 0});
        SendMessage(link, net::wire::JoinRoomRequest{"R", {}});
        SendMessage(link, net::wire::RpcRequest{1, "Note", net::RpcTarget::AllBuffered, 0, {std::int32_t{1}}, 0});
    });
    ASSERT_TRUE(h.StepUntil([&] { return h.Calls(0).Has("Entered:2"); }, 2000));
    // A late joiner hears the buffered call while its sender is there (for a view it lacks).
    ASSERT_TRUE(h.Connect(1));
    ASSERT_TRUE(h.Client(1).JoinRoom("R"));
    // Client 1 has no such view, so the call shows up as a log line naming it. That line is the
    // proof of delivery here and, by its absence, of removal below.
    EXPECT_TRUE(h.StepUntil([&] { return h.RuntimeAt(1).Logs().Contains("remote call Note"); }, 2000));
    h.Client(1).LeaveRoom();
    h.Step(5);

    Kill(child);
    // Actor 2 is the forked client. Waiting for its departure before client 1 rejoins makes sure
    // the server has already handled the killed connection.
    EXPECT_TRUE(h.StepUntil([&] { return h.Calls(0).Has("Left:2"); }, 2000));
    EXPECT_EQ(h.Client(0).CurrentRoom()->PlayerCount(), 1);
    // The log still holds the line from the first visit, which would make the final check fail
    // whatever the server did.
    h.RuntimeAt(1).Logs().Clear();
    ASSERT_TRUE(h.Client(1).JoinRoom("R"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(1).InRoom(); }, 2000));
    // Being in the room does not prove that all buffered calls have come. The extra steps give a
    // leftover call time to arrive before its absence is checked.
    h.Step(50);
    EXPECT_FALSE(h.RuntimeAt(1).Logs().Contains("remote call Note")) << "the killed client's call went with it";
}

TEST_F(ServerProcess, TheMasterSwitchesWhenTheMastersProcessIsKilled) {
    NetHarness h(1);
    h.UseTcpServer(kLoopback, port);
    const pid_t master = ForkClient([](net::Transport& link) {
        SendMessage(link, net::wire::Hello{NetHarness::kGameVersion, "Master", 0, 0});
        SendMessage(link, net::wire::CreateRoomRequest{"R", {5, true, true, 0}, {}});
    });
    // No harness client is connected yet, so the server's log is the sign that the room exists.
    // Joining earlier could fail.
    ASSERT_TRUE(server->WaitFor("created room R", 3s));
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).JoinRoom("R"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }, 2000));
    EXPECT_FALSE(h.Client(0).IsMasterClient());
    EXPECT_EQ(h.Client(0).MasterClient()->NickName(), "Master");

    Kill(master);
    EXPECT_TRUE(h.StepUntil([&] { return h.Client(0).IsMasterClient(); }, 2000));
    EXPECT_TRUE(h.Calls(0).Has("Left:1"));
    // The number is the new master's actor: the forked client was actor 1, so client 0 is actor 2.
    EXPECT_TRUE(h.Calls(0).Has("Master:2"));
}

TEST_F(ServerProcess, TheUserLimitRefusesWithItsCause) {
    // The harness reads the port afterwards, so both clients dial the server started with the
    // limit of one.
    Start({"--max-clients", "1"});
    NetHarness h(2);
    h.UseTcpServer(kLoopback, port);
    ASSERT_TRUE(h.Connect(0));
    EXPECT_FALSE(h.Connect(1));
    EXPECT_TRUE(h.Calls(1).Has("ConnectFailed:1042")) << ::testing::PrintToString(h.Calls(1).lines);
    EXPECT_TRUE(h.Client(0).IsConnected());
}

// Two returning players' script runs against the server meet in the same main room.
TEST_F(ServerProcess, TwoFrontEndsReachTheSameMainRoomAndTheScreenShowsIt) {
    // The process ID in the name keeps test runs going on at the same time out of each other's
    // folders.
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("stallwend-server-players-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    auto player = [&](const std::string& name, const std::string& script) {
        const std::filesystem::path dir = base / name;
        std::filesystem::create_directories(dir);
        engine::prefs::Stores::Open(dir)->Plain().SetString("Mode", "Game");
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // written before the game starts and reads it.
        std::ofstream(dir / "script.txt") << script;
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            ChildProcess::Binary("stallwend"), "--data-dir", dir.string(), "--seed", name == "a" ? "3" : "4",
            "--server", std::string(kLoopback) + ":" + std::to_string(port), "--script", (dir / "script.txt").string()});
    };
    // The first player makes the room; the second, started once it exists, finds it listed
    // and stays while the first looks again.
    std::string first = "wait 4\nscreen\n";
    // The first player prints a screen after 4 seconds and then every half second for 4 more, so
    // that one of them falls while the second player is in the room.
    for (int i = 0; i < 8; ++i) first += "wait 0.5\nscreen\n";
    auto a = player("a", first);
    // Starting the second player before the room exists could leave each player in a room of its
    // own.
    ASSERT_TRUE(server->WaitFor("created room MAIN", 10s)) << server->Output();
    auto b = player("b", "wait 3.5\nscreen\nwait 2\n");
    ASSERT_TRUE(server->WaitFor("joined room MAIN", 10s)) << server->Output();
    const auto bScreen = b->WaitFor("realtime: in room \"MAIN", 15s);
    ASSERT_TRUE(bScreen) << b->Output();
    EXPECT_NE(bScreen->find("with 2 players"), std::string::npos) << *bScreen;
    // Cuts the line from the opening quote on, leaving the room's name and the player count. The
    // first player must print that same text, so a different MAIN room or a count of one does not
    // match.
    const std::string together = bScreen->substr(bScreen->find('"'));
    EXPECT_TRUE(a->WaitFor(together, 15s)) << "the same room with both players: " << together << "\n" << a->Output();
    EXPECT_EQ(a->Wait(10s), 0) << a->Output();
    EXPECT_EQ(b->Wait(10s), 0) << b->Output();
    std::filesystem::remove_all(base);
}

TEST(ServerProgram, ConnectingWhereNoServerListensFailsWithServerUnreachable) {
    // A port that was just free: nothing listens there.
    NetHarness h(1);
    h.UseTcpServer(kLoopback, 1);
    EXPECT_FALSE(h.Connect(0));
    EXPECT_TRUE(h.Calls(0).Has("ConnectFailed:1001")) << ::testing::PrintToString(h.Calls(0).lines);
}

TEST(ServerProgram, TheGameRefusesAServerThatIsNoHostAndPort) {
    // In turn: no colon, port 0, a port above 65535, an empty host, and one colon too many.
    for (const char* bad : {"nowhere", "host:0", "host:99999", ":4000", "a:b:4000"}) {
        SCOPED_TRACE(bad);
        ChildProcess run({ChildProcess::Binary("stallwend"), "--server", bad});
        EXPECT_TRUE(run.WaitFor("--server takes HOST:PORT", 5s)) << run.Output();
        EXPECT_EQ(run.Wait(5s), 64);
    }
    // From the environment, a bad address is reported and the game plays without a server.
    const auto dir = std::filesystem::temp_directory_path() / ("stallwend-bad-server-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "frames 1\n";
    ChildProcess run({ChildProcess::Binary("stallwend"), "--data-dir", dir.string(), "--script", (dir / "script.txt").string()},
                     {"STALLWEND_SERVER=nowhere"});
    // The message is the option's own, with the variable's name in front. Unlike the option, it
    // does not end the game: the script runs and the exit status is 0.
    EXPECT_TRUE(run.WaitFor("$STALLWEND_SERVER: --server takes HOST:PORT", 5s)) << run.Output();
    EXPECT_TRUE(run.WaitFor("realtime: disconnected", 10s)) << run.Output();
    EXPECT_EQ(run.Wait(10s), 0);
    std::filesystem::remove_all(dir);
}

TEST(ServerProgram, BadOptionsAreRefusedWithUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"--port", "70000"}, "--port takes a port number"},
        {{"--max-clients", "-1"}, "--max-clients takes a whole number"},
        {{"--max-per-address", "many"}, "--max-per-address takes a whole number"},
        {{"--frame-timeout", "0"}, "--frame-timeout takes seconds above 0"},
        {{"--idle-timeout", "-3"}, "--idle-timeout takes seconds above 0"},
        {{"--idle-timeout", "7200"}, "--idle-timeout takes seconds above 0, at most 3600"},
        {{"--bind"}, "--bind needs a value"},
        {{"--bind", "nowhere", "--port", "0"}, "cannot bind to 'nowhere'"},
        {{"--verbose"}, "unknown option '--verbose'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> argv = {ChildProcess::Binary("stallwend-server")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess run(argv);
        EXPECT_TRUE(run.WaitFor(c.message, 5s)) << run.Output();
        // A program still running after 5 seconds gives no status. value_or(0) turns that into 0,
        // so a hang fails the check just as a successful exit does.
        EXPECT_NE(run.Wait(5s).value_or(0), 0);
    }
}

// The caps and the time-outs are options, each shown with the server's own default.
TEST(ServerProgram, TheHelpNamesTheCapsAndTimeOutsWithTheirDefaults) {
    // The expected numbers come from the options' default values, so a changed default needs no
    // edit here, but a help text with a fixed old number fails.
    const net::TcpServer::Options defaults;
    ChildProcess run({ChildProcess::Binary("stallwend-server"), "--help"});
    EXPECT_EQ(run.Wait(5s), 0);
    // Reads until no line comes for a second, so that Output() holds the whole help text before it
    // is searched.
    while (run.ReadLine(1s)) {}
    // The time-outs are cast to int because to_string would write a floating-point value with six
    // decimals, such as 5.000000 for 5.
    for (const std::string& shown : std::vector<std::string>{"--max-clients N", "(default " + std::to_string(defaults.maxConnections) + ";", "--max-per-address N",
          "(default " + std::to_string(defaults.maxPerAddress) + ";", "--frame-timeout S", "--idle-timeout S",
          "(default " + std::to_string(static_cast<int>(defaults.frameTimeout)) + ")",
          "(default " + std::to_string(static_cast<int>(defaults.idleTimeout)) + ";"})
        EXPECT_NE(run.Output().find(shown), std::string::npos) << shown << "\n" << run.Output();
}

}
