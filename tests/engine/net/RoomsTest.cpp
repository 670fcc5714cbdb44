/*
 * Runs several room clients against one server inside the test process and checks what each client
 * knows and which callbacks it heard. A test usually seats clients with Seat, acts through one
 * Client, moves frames with Step or RunFor, and compares the text lines logged in Calls(i). Client
 * indices count from 0 and actor numbers from 1, so client i of a freshly seated room is actor i +
 * 1 when the seats are taken in index order. What one client does reaches the others during a
 * step, so the place of the Step calls decides what an expectation may see. Some tests go below
 * Client and give the server raw links and encoded messages.
 */
#include "tests/support/NetHarness.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace engine::net {
namespace {

using engine::testing::NetHarness;
using Lines = std::vector<std::string>;

// A link that closed while it was made, holding what it read before its close (if anything).
class ClosedLink : public Transport {
public:
    ClosedLink() = default;
    // The message is encoded here, so the client that reads it goes through the same decoding as
    // for a message from a real server.
    explicit ClosedLink(const wire::Message& read) : read_(wire::Encode(read).bytes) {}
    void Send(wire::Bytes) override {}
    std::optional<Frame> Receive() override {
        if (!read_) return std::nullopt;
        Frame frame{std::move(*read_), 0};
        // Moving the bytes out leaves the optional engaged, so without this reset each later call
        // would return another frame instead of nothing.
        read_.reset();
        return frame;
    }
    // Closed from the start, even while a message still waits in read_: a client has to call
    // Receive before it settles on the reason for the close.
    bool IsOpen() const override { return false; }
    void Close() override {}
    // The link's own reason, which counts when no refusal was read. ConnectingFailsWithACause
    // expects 1001 for it, and 1042 when a MaxUsersReached refusal came first.
    DisconnectCause CloseCause() const override { return DisconnectCause::ServerUnreachable; }
    double Now() const override { return 0; }

private:
    std::optional<wire::Bytes> read_;
};

// The client must be in a room, as CurrentRoom is dereferenced unchecked. The numbers keep the
// order of Players, so comparing the result checks the order too.
std::vector<int> Actors(const Client& c) {
    std::vector<int> actors;
    for (const PlayerPtr& p : c.CurrentRoom()->Players()) actors.push_back(p->ActorNumber());
    return actors;
}

TEST(NetRooms, CreateAndJoinGiveActorNumbersInOrderAndTheCreatorIsMaster) {
    NetHarness h(3);
    // The indices name the clients to seat, the first of them creating the room. The braces give
    // the seats, open, visible, and how many seconds the seat of a player who may return is kept.
    ASSERT_TRUE(h.Seat("R", {0, 1, 2}, {5, true, true, 0}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.Client(i).LocalPlayer()->ActorNumber(), i + 1);
        EXPECT_EQ(Actors(h.Client(i)), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(h.Client(i).IsMasterClient(), i == 0);
        EXPECT_EQ(h.Client(i).MasterClient()->ActorNumber(), 1);
        EXPECT_EQ(h.Client(i).CurrentRoom()->Name(), "R");
    }
    // A player hears of those who come after it and not of its own entry: client 0 hears 2 and 3,
    // client 1 hears only 3.
    EXPECT_EQ(h.Calls(0).lines, (Lines{"Connected", "CreatedRoom", "JoinedRoom", "Entered:2", "Entered:3"}));
    EXPECT_EQ(h.Calls(1).lines, (Lines{"Connected", "JoinedRoom", "Entered:3"}));
    EXPECT_EQ(h.Client(2).CurrentRoom()->GetPlayer(1)->NickName(), "Player0");
    h.Client(1).SetNickName("Rider");
    // The writer reads its new name without a step; client 0 needs the step below before it sees
    // it.
    EXPECT_EQ(h.Client(1).NickName(), "Rider");
    h.Step();
    EXPECT_EQ(h.Client(0).CurrentRoom()->GetPlayer(2)->NickName(), "Rider");
}

// Notes which receiver heard that it joined a room.
class JoinListener : public Behaviour, public net::Callbacks {
public:
    // All listeners of the test append to one list, so the list shows the order across receivers
    // and not only who was reached.
    explicit JoinListener(std::shared_ptr<Lines> heard) : heard_(std::move(heard)) {}
    // Runs after the name is noted, so what it changes can only affect the receivers whose turn is
    // still to come.
    std::function<void()> onJoined;
    void OnJoinedRoom() override {
        heard_->push_back(gameObject().name);
        if (onJoined) onJoined();
    }

private:
    std::shared_ptr<Lines> heard_;
};

// Callbacks go, in creation order, to every receiver a find sees (a disabled one too), not to
// one on an inactive object; one deactivated by an earlier receiver is skipped, and one made
// during the callback waits for the next.
TEST(NetRooms, CallbacksReachTheReceiversAFindSeesInCreationOrder) {
    NetHarness h(1);
    auto heard = std::make_shared<Lines>();
    // Create is given no runtime, so the objects are made while client 0's runtime is the current
    // one; that client's callbacks are the ones that should find them.
    Runtime::Scope scope(h.RuntimeAt(0));
    JoinListener& first = GameObject::Create("First").AddComponent<JoinListener>(heard);
    GameObject::Create("Off").AddComponent<JoinListener>(heard).SetEnabled(false);
    GameObject& away = GameObject::Create("Away");
    away.AddComponent<JoinListener>(heard);
    away.SetActive(false);
    GameObject& later = GameObject::Create("Later");
    later.AddComponent<JoinListener>(heard);
    GameObject::Create("Last").AddComponent<JoinListener>(heard);
    // Must be set before Seat, which is where the join happens. Later is still active when the
    // callback starts and is switched off before its own turn.
    first.onJoined = [&] {
        later.SetActive(false);
        GameObject::Create("Newcomer").AddComponent<JoinListener>(heard);
    };
    ASSERT_TRUE(h.Seat("R", {0}));
    // Five listeners exist when the join comes. Away is inactive, Later was switched off by First,
    // and Newcomer was made too late, which leaves these three.
    EXPECT_EQ(*heard, (Lines{"First", "Off", "Last"}));
    EXPECT_TRUE(h.Calls(0).Has("JoinedRoom"));
}

TEST(NetRooms, AFullRoomRefusesASixthPlayer) {
    NetHarness h(6);
    ASSERT_TRUE(h.Seat("Race", {0, 1, 2, 3, 4}, {5, true, true, 0}));
    ASSERT_TRUE(h.Connect(5));
    // True means only that the request was accepted for sending. The refusal comes from the server
    // and is reported by callback during the steps.
    ASSERT_TRUE(h.Client(5).JoinRoom("Race"));
    h.Step(2);
    EXPECT_FALSE(h.Client(5).InRoom());
    EXPECT_TRUE(h.Calls(5).Has("JoinFailed:" + std::to_string(ErrorCode::GameFull)));
    // A refused join costs the client its attempt and not its connection, so it could try another
    // room.
    EXPECT_EQ(h.Client(5).State(), ClientState::Connected);
    EXPECT_EQ(h.Client(0).CurrentRoom()->PlayerCount(), 5);
    EXPECT_FALSE(h.Calls(0).Has("Entered:6"));
}

TEST(NetRooms, AClosedRoomRefusesJoinsUntilOpenedAgain) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0}));
    ASSERT_TRUE(h.Client(0).SetRoomOpen(false));
    ASSERT_TRUE(h.Connect(1));
    h.Client(1).JoinRoom("R");
    h.Step(2);
    EXPECT_TRUE(h.Calls(1).Has("JoinFailed:" + std::to_string(ErrorCode::GameClosed)));
    // The closed room is passed over here and not refused by name, so the error differs: no match
    // was found, where the join by name reported a closed room.
    h.Client(1).JoinRandomRoom();
    h.Step(2);
    EXPECT_TRUE(h.Calls(1).Has("JoinRandomFailed:" + std::to_string(ErrorCode::NoRandomMatchFound)));
    EXPECT_FALSE(h.Client(1).InRoom());

    h.Client(0).SetRoomOpen(true);
    h.Client(1).JoinRoom("R");
    h.Step(2);
    EXPECT_TRUE(h.Client(1).InRoom());
}

TEST(NetRooms, RefusedOperationsReportTheirCause) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0}));
    ASSERT_TRUE(h.Connect(1));
    struct Case {
        const char* what;
        std::function<bool(Client&)> op;
        std::string line;
    };
    const Case cases[] = {
        {"join an absent room", [](Client& c) { return c.JoinRoom("Nowhere"); },
         "JoinFailed:" + std::to_string(ErrorCode::GameDoesNotExist)},
        {"create a room whose name is taken", [](Client& c) { return c.CreateRoom("R"); },
         "CreateFailed:" + std::to_string(ErrorCode::GameIdAlreadyExists)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case compares the whole log, so the lines of Connect or of the case before must be
        // gone.
        h.Calls(1).Clear();
        ASSERT_TRUE(c.op(h.Client(1)));
        // Creating and joining share this state until the answer comes. The return to Connected
        // checked below is what lets the next case start.
        EXPECT_EQ(h.Client(1).State(), ClientState::Joining);
        h.Step(2);
        EXPECT_EQ(h.Calls(1).lines, Lines{c.line});
        EXPECT_EQ(h.Client(1).State(), ClientState::Connected);
    }
    // A second operation while one is on its way is refused on the spot.
    ASSERT_TRUE(h.Client(1).JoinRoom("R"));
    // No step has run since JoinRoom, so the client is still waiting for its answer and turns this
    // down itself.
    EXPECT_FALSE(h.Client(1).CreateRoom("Other"));
}

TEST(NetRooms, JoinRandomTakesTheFirstOpenVisibleRoomWithASeat) {
    NetHarness h(5);
    // The two rooms made before Open each fail one condition: Full has 2 players in 2 seats, and
    // Hidden is open with seats left but not visible. Open has 1 player in 5 seats.
    ASSERT_TRUE(h.Seat("Full", {0, 1}, {2, true, true, 0}));
    ASSERT_TRUE(h.Seat("Hidden", {2}, {5, true, false, 0}));
    ASSERT_TRUE(h.Seat("Open", {3}, {5, true, true, 0}));
    ASSERT_TRUE(h.Connect(4));
    h.Client(4).JoinRandomRoom();
    h.Step(2);
    ASSERT_TRUE(h.Client(4).InRoom());
    EXPECT_EQ(h.Client(4).CurrentRoom()->Name(), "Open");
}

TEST(NetRooms, TheLobbyListsVisibleRoomsAndFollowsTheirChanges) {
    NetHarness h(3);
    // Set before Connect, so that the client goes on into the lobby without a further call.
    h.Client(0).autoJoinLobby = true;
    ASSERT_TRUE(h.Connect(0));
    h.Step();
    EXPECT_TRUE(h.Client(0).InLobby());
    // The first list is reported even when it is empty, hence the line with 0.
    EXPECT_EQ(h.Calls(0).lines, (Lines{"Connected", "JoinedLobby", "RoomList:0"}));

    ASSERT_TRUE(h.Seat("MAIN 000001 Pony Room", {1}, {12, true, true, 0}));
    // Closed, hidden and full with its one player. The list below keeps size 1, so this room never
    // shows in it.
    ASSERT_TRUE(h.Seat("Solo", {2}, {1, false, false, 0}));
    ASSERT_EQ(h.Client(0).RoomList().size(), 1u);
    EXPECT_EQ(h.Client(0).RoomList()[0], (RoomInfo{"MAIN 000001 Pony Room", 1, 12, true, true}));

    h.Client(1).SetRoomOpen(false);
    h.Step();
    // Closing a room does not take it off the list; only its open flag changes. The fields are
    // name, players, seats, open, visible.
    EXPECT_EQ(h.Client(0).RoomList()[0], (RoomInfo{"MAIN 000001 Pony Room", 1, 12, false, true}));

    // The only player leaves and no seat is kept for a return (the last option is 0), so the room
    // ends and drops off the list.
    h.Client(1).LeaveRoom();
    h.Step();
    EXPECT_TRUE(h.Client(0).RoomList().empty());
}

// Room lists go to the connections in the lobby only: one that took a seat hears no more of
// them, one that went away is forgotten, and the others go on hearing every change.
TEST(NetRooms, RoomListsGoToTheLobbysConnectionsOnly) {
    NetHarness h(4);
    for (int i : {0, 1, 2}) {
        h.Client(i).autoJoinLobby = true;
        ASSERT_TRUE(h.Connect(i));
    }
    h.Step();
    // Client 1 goes from the lobby into a seat, and client 2 below goes away while still in the
    // lobby: two ways for the server to stop sending to a connection.
    ASSERT_TRUE(h.Seat("A", {1}));
    h.Client(2).Disconnect();
    h.Step();
    h.Calls(0).Clear();
    h.Calls(1).Clear();
    ASSERT_TRUE(h.Seat("B", {3}));
    h.Client(3).LeaveRoom();
    h.Step();
    // The log was cleared with A already listed. Creating B makes the list 2 long, and B ending
    // with its only player makes it 1 again.
    EXPECT_EQ(h.Calls(0).lines, (Lines{"RoomList:2", "RoomList:1"}));
    EXPECT_EQ(std::count_if(h.Calls(1).lines.begin(), h.Calls(1).lines.end(),
                            [](const std::string& l) { return l.starts_with("RoomList"); }),
              0);
}

TEST(NetRooms, LeavingThenRejoiningInactiveKeepsTheActorNumber) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1}, {5, true, true, 60}));
    // The true asks for the seat to be kept, which works because the room was made with 60 seconds
    // for it. The client itself is out at once, before any step.
    ASSERT_TRUE(h.Client(1).LeaveRoom(true));
    EXPECT_FALSE(h.Client(1).InRoom());
    EXPECT_TRUE(h.Calls(1).Has("LeftRoom"));
    h.Step();
    // The others hear Left:2, yet the player stays in their room marked inactive, so a Left line
    // does not prove that the player is gone from the list.
    ASSERT_NE(h.Client(0).CurrentRoom()->GetPlayer(2), nullptr);
    EXPECT_TRUE(h.Client(0).CurrentRoom()->GetPlayer(2)->IsInactive());
    EXPECT_TRUE(h.Calls(0).Has("Left:2"));

    ASSERT_TRUE(h.Connect(2));  // a newcomer takes a new number meanwhile
    h.Client(2).JoinRoom("R");
    h.Step(2);
    // Number 2 still belongs to the inactive seat, so the newcomer gets 3.
    EXPECT_EQ(h.Client(2).LocalPlayer()->ActorNumber(), 3);

    h.Client(1).JoinRoom("R");
    h.Step(2);
    ASSERT_TRUE(h.Client(1).InRoom());
    EXPECT_EQ(h.Client(1).LocalPlayer()->ActorNumber(), 2);
    EXPECT_FALSE(h.Client(0).CurrentRoom()->GetPlayer(2)->IsInactive());
}

TEST(NetRooms, AnInactiveSeatExpiresAfterThePlayerTimeToLive) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}, {5, true, true, 1.0}));
    h.Client(1).LeaveRoom(true);
    // 0.5 s is within the 1.0 s the seat is kept; the next 0.6 s bring it to 1.1 s, past the
    // limit.
    h.RunFor(0.5);
    EXPECT_NE(h.Client(0).CurrentRoom()->GetPlayer(2), nullptr);
    h.RunFor(0.6);
    EXPECT_EQ(h.Client(0).CurrentRoom()->GetPlayer(2), nullptr);
    h.Client(1).JoinRoom("R");
    h.Step(2);
    // The seat is gone, so the same client comes back as a new player. Number 2 is free but not
    // given again.
    EXPECT_EQ(h.Client(1).LocalPlayer()->ActorNumber(), 3);
}

TEST(NetRooms, ADroppedClientReconnectsAndRejoinsAsTheSameActor) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}, {5, true, true, 30}));
    const std::uint64_t id = h.Client(1).UserId();
    ASSERT_TRUE(h.Server().Drop(id, DisconnectCause::ConnectionLost));
    h.Step();
    // 1039 is the number of ConnectionLost, the cause given to Drop.
    EXPECT_EQ(h.Calls(1).lines.back(), "Disconnected:1039");
    EXPECT_TRUE(h.Calls(1).Has("LeftRoom"));
    EXPECT_EQ(h.Client(1).State(), ClientState::Disconnected);

    h.Calls(1).Clear();
    // One call covers both connecting and joining the last room, so more steps are needed than for
    // a join alone. The seat is kept for 30 s, far longer than these few frames.
    ASSERT_TRUE(h.Client(1).ReconnectAndRejoin());
    h.Step(3);
    EXPECT_EQ(h.Calls(1).lines, (Lines{"Connected", "JoinedRoom"}));
    EXPECT_EQ(h.Client(1).LocalPlayer()->ActorNumber(), 2);
    EXPECT_EQ(h.Client(1).UserId(), id);
    // The others hear a return as an entry, with the old actor number.
    EXPECT_TRUE(h.Calls(0).Has("Entered:2"));
}

TEST(NetRooms, TheNextPlayerIsMasterInTheFrameTheMasterLeaves) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1, 2}));
    bool masterDuringLeft = false;
    int masterSeenBy2 = 0;
    // Notes the master while Left is being reported, which is before the Master line. The new
    // master must already be in place then, so that a handler of Left can act as master.
    h.Calls(1).onPlayerLeft = [&](const PlayerPtr& p) {
        masterDuringLeft = h.Client(1).IsMasterClient();
        EXPECT_EQ(p->ActorNumber(), 1);
        // The leaver is already out of the room here; its data can be reached only through the
        // player handed to the callback.
        EXPECT_EQ(h.Client(1).CurrentRoom()->GetPlayer(1), nullptr);
    };
    h.Calls(2).onPlayerLeft = [&](const PlayerPtr&) { masterSeenBy2 = h.Client(2).MasterClient()->ActorNumber(); };
    h.Calls(1).Clear();
    h.Client(0).LeaveRoom();
    h.Step();
    EXPECT_TRUE(masterDuringLeft);
    EXPECT_EQ(masterSeenBy2, 2);
    EXPECT_EQ(h.Calls(1).lines, (Lines{"Left:1", "Master:2"}));
    EXPECT_FALSE(h.Client(2).IsMasterClient());
}

TEST(NetRooms, PropertiesAreReadableAtOnceByTheWriterAndReachTheOthers) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1, 2}));
    h.Calls(0).Clear();
    h.Calls(1).Clear();
    ASSERT_TRUE(h.Client(1).SetLocalPlayerProperties({{"PlayerLevel", Value(std::int32_t{7})}}));
    EXPECT_EQ(h.Client(1).LocalPlayer()->GetOr<std::int32_t>("PlayerLevel", 0), 7);
    // The writer hears its own change within the call, with no step in between.
    EXPECT_EQ(h.Calls(1).lines, Lines{"Props:2:PlayerLevel"});
    EXPECT_FALSE(h.Client(0).CurrentRoom()->GetPlayer(2)->Get<std::int32_t>("PlayerLevel"));
    h.Step();
    EXPECT_EQ(h.Client(0).CurrentRoom()->GetPlayer(2)->GetOr<std::int32_t>("PlayerLevel", 0), 7);
    EXPECT_EQ(h.Calls(0).lines, Lines{"Props:2:PlayerLevel"});
    // A value of another kind reads as absent.
    EXPECT_FALSE(h.Client(0).CurrentRoom()->GetPlayer(2)->Get<float>("PlayerLevel"));

    // The master writes another player's properties; a non-master cannot.
    ASSERT_TRUE(h.Client(0).SetPlayerProperties(2, {{"spawnIndex", Value(std::int32_t{1})}}));
    EXPECT_FALSE(h.Client(2).SetPlayerProperties(2, {{"spawnIndex", Value(std::int32_t{4})}}));
    h.Step();
    // The fallback of -1 tells a missing value from a written one. Reading 1 everywhere shows that
    // the refused 4 reached nobody.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.Client(i).CurrentRoom()->GetPlayer(2)->GetOr<std::int32_t>("spawnIndex", -1), 1) << i;
}

TEST(NetRooms, ALeaversPropertiesStayReadableInThePlayerLeftCallback) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    h.Client(1).SetLocalPlayerProperties({{"spawnIndex", Value(std::int32_t{3})}});
    h.Step();
    int seen = -1;
    // seen stays -1 if the callback does not run or finds no such property, so the 3 proves both.
    h.Calls(0).onPlayerLeft = [&](const PlayerPtr& p) { seen = p->GetOr<std::int32_t>("spawnIndex", -1); };
    h.Client(1).LeaveRoom();
    h.Step();
    EXPECT_EQ(seen, 3);
}

TEST(NetRooms, PropertiesSetBeforeJoiningArriveWithThePlayer) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0}));
    ASSERT_TRUE(h.Connect(1));
    // Written while connected but in no room: the client keeps the value and it travels with the
    // join.
    h.Client(1).SetLocalPlayerProperties({{"likesCount", Value(std::int32_t{9})}});
    h.Client(1).JoinRoom("R");
    h.Step(2);
    EXPECT_EQ(h.Client(0).CurrentRoom()->GetPlayer(2)->GetOr<std::int32_t>("likesCount", 0), 9);
}

TEST(NetRooms, APausedQueueAppliesNothingAndThenEverythingInOrder) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    h.Client(1).SetQueuePaused(true);
    h.Calls(1).Clear();
    for (int v = 1; v <= 3; ++v) {
        // A key of its own for each write, so that the log shows the order in which the held
        // changes are applied.
        h.Client(0).SetLocalPlayerProperties({{"step" + std::to_string(v), Value(v)}});
        h.Step();
    }
    h.Client(0).SetRoomOpen(false);
    h.Step(5);
    EXPECT_TRUE(h.Calls(1).lines.empty());
    EXPECT_FALSE(h.Client(1).CurrentRoom()->GetPlayer(1)->Get<std::int32_t>("step1"));
    // The pause holds back room state as well as callbacks: the room is already closed for client
    // 0 and still open here.
    EXPECT_TRUE(h.Client(1).CurrentRoom()->IsOpen());
    h.Client(1).SetQueuePaused(false);
    h.Step();
    // One step applies all four held changes. Closing the room adds no line to this log, so it is
    // checked through IsOpen.
    EXPECT_EQ(h.Calls(1).lines, (Lines{"Props:1:step1", "Props:1:step2", "Props:1:step3"}));
    EXPECT_FALSE(h.Client(1).CurrentRoom()->IsOpen());
}

TEST(NetRooms, PausingInsideTheJoinedCallbackHoldsWhatFollowsTheJoin) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0}));
    h.Client(0).SetLocalPlayerProperties({{"a", Value(1)}});
    ASSERT_TRUE(h.Connect(1));
    // The pause starts while the client is working through its incoming messages, so it must take
    // hold between the join and whatever comes next.
    h.Calls(1).onJoinedRoom = [&] { h.Client(1).SetQueuePaused(true); };
    h.Client(1).JoinRoom("R");
    h.Step();
    h.Client(0).SetLocalPlayerProperties({{"b", Value(2)}});
    h.Step(3);
    EXPECT_TRUE(h.Client(1).InRoom());
    // The value was set before the join and is part of the room state that came with it, so the
    // pause does not hold it back.
    EXPECT_EQ(h.Client(1).CurrentRoom()->GetPlayer(1)->GetOr<std::int32_t>("a", 0), 1);
    EXPECT_FALSE(h.Client(1).CurrentRoom()->GetPlayer(1)->Get<std::int32_t>("b"));
    h.Client(1).SetQueuePaused(false);
    h.Step();
    EXPECT_EQ(h.Client(1).CurrentRoom()->GetPlayer(1)->GetOr<std::int32_t>("b", 0), 2);
}

TEST(NetRooms, LatencyDelaysDeliveryWithoutReordering) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    h.Server().SetLatency(h.Client(1).UserId(), 0.1);
    h.Calls(1).Clear();
    h.Client(0).SetLocalPlayerProperties({{"first", Value(1)}});
    // With no latency left, the second change could be delivered at once and overtake the first,
    // which is still on its way; it must wait behind it.
    h.Server().SetLatency(h.Client(1).UserId(), 0.0);
    h.Client(0).SetLocalPlayerProperties({{"second", Value(2)}});
    // A step is 1/60 s, so 5 steps make about 0.083 s, short of the 0.1 s delay, and 7 make about
    // 0.117 s, past it.
    h.Step(5);
    EXPECT_TRUE(h.Calls(1).lines.empty());
    h.Step(2);
    EXPECT_EQ(h.Calls(1).lines, (Lines{"Props:1:first", "Props:1:second"}));
}

TEST(NetRooms, ServerTimeIsTheSameOnEveryClientWhateverItsLatency) {
    NetHarness h(3);
    h.Server().Advance(123.0);  // a server that has been up for a while
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.Connect(i));
    h.Server().SetLatency(h.Client(1).UserId(), 0.05);
    h.Server().SetLatency(h.Client(2).UserId(), 0.2);
    // Both clients connect anew after their latency is set, so that they learn the server's time
    // with the delay in force.
    h.Client(1).Disconnect();
    h.Client(2).Disconnect();
    h.Step();
    ASSERT_TRUE(h.Connect(1));
    ASSERT_TRUE(h.Connect(2));
    h.RunFor(3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(h.Client(i).ServerTime(), h.Server().Now()) << i;
    const double before = h.Client(0).ServerTime();
    h.Step(6);
    // Six steps of 1/60 s make 0.1 s: the clock runs on with the frames and does not stand at the
    // value last received.
    EXPECT_NEAR(h.Client(0).ServerTime() - before, 0.1, 1e-9);
}

TEST(NetRooms, ADroppedClientIsToldTheCause) {
    const DisconnectCause causes[] = {DisconnectCause::MaxUsersReached, DisconnectCause::DisconnectByServerLogic,
                                      DisconnectCause::DisconnectByServer};
    for (DisconnectCause cause : causes) {
        SCOPED_TRACE(static_cast<int>(cause));
        NetHarness h(2);
        ASSERT_TRUE(h.Seat("R", {0, 1}));
        h.Calls(0).Clear();
        h.Calls(1).Clear();
        ASSERT_TRUE(h.Server().Drop(h.Client(1).UserId(), cause));
        h.Step();
        EXPECT_EQ(h.Calls(1).lines, (Lines{"LeftRoom", "Disconnected:" + std::to_string(static_cast<int>(cause))}));
        // The other player learns only that actor 2 left, not the cause.
        EXPECT_EQ(h.Calls(0).lines, (Lines{"Left:2"}));
        EXPECT_FALSE(h.Client(1).IsConnected());
    }
}

TEST(NetRooms, ConnectingFailsWithACause) {
    NetHarness h(3);
    // Client 0 takes the only place, so client 1 is refused with MaxUsersReached, 1042.
    h.Server().SetUserLimit(1);
    ASSERT_TRUE(h.Connect(0));
    h.Client(1).Connect(NetHarness::kGameVersion);
    h.Step(2);
    EXPECT_EQ(h.Calls(1).lines, (Lines{"ConnectFailed:1042", "Disconnected:1042"}));

    h.Client(2).SetConnector({});  // no server at all
    // Connect still returns true without a server; the failure is reported by callback in the next
    // step.
    ASSERT_TRUE(h.Client(2).Connect(NetHarness::kGameVersion));
    h.Step();
    EXPECT_EQ(h.Calls(2).lines, (Lines{"ConnectFailed:1001", "Disconnected:1001"}));

    // A link that closed while it was made, with the server's refusal read before its close:
    // the refusal's cause is reported, not an unreachable server.
    h.Calls(2).Clear();
    // A fresh link for each call, as a ClosedLink gives its message out only once.
    h.Client(2).SetConnector([] { return std::make_shared<ClosedLink>(wire::Refused{DisconnectCause::MaxUsersReached}); });
    ASSERT_TRUE(h.Client(2).Connect(NetHarness::kGameVersion));
    h.Step();
    EXPECT_EQ(h.Calls(2).lines, (Lines{"ConnectFailed:1042", "Disconnected:1042"}));
    // One that closed with nothing read is the unreachable server it was.
    h.Calls(2).Clear();
    h.Client(2).SetConnector([] { return std::make_shared<ClosedLink>(); });
    ASSERT_TRUE(h.Client(2).Connect(NetHarness::kGameVersion));
    h.Step();
    EXPECT_EQ(h.Calls(2).lines, (Lines{"ConnectFailed:1001", "Disconnected:1001"}));
}

TEST(NetRooms, DisconnectingReportsOnTheNextFrame) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    h.Calls(1).Clear();
    h.Client(1).Disconnect();
    EXPECT_EQ(h.Client(1).State(), ClientState::Disconnected);
    // The state and LeftRoom change within the call, while Disconnected waits for the next frame.
    // Code that listens for it must go on stepping the client.
    EXPECT_EQ(h.Calls(1).lines, Lines{"LeftRoom"});
    h.Step();
    EXPECT_EQ(h.Calls(1).lines, (Lines{"LeftRoom", "Disconnected:1000"}));
    EXPECT_TRUE(h.Calls(0).Has("Left:2"));
}

TEST(NetRooms, OfflineModeMakesALocalRoomAtOnce) {
    NetHarness h(1);
    Client& c = h.Client(0);
    auto& log = h.Calls(0);
    ASSERT_TRUE(c.SetOfflineMode(true));
    EXPECT_TRUE(c.IsConnected());
    EXPECT_FALSE(c.Connect("1.0"));
    // No step runs in this test: offline, each operation is complete with its callbacks when the
    // call returns.
    ASSERT_TRUE(c.CreateRoom("MAIN 000001 Pony Room", {12, true, true, 0}));
    EXPECT_EQ(log.lines, (Lines{"CreatedRoom", "JoinedRoom"}));
    EXPECT_TRUE(c.InRoom());
    EXPECT_TRUE(c.IsMasterClient());
    EXPECT_TRUE(c.CurrentRoom()->IsOffline());
    EXPECT_EQ(c.LocalPlayer()->ActorNumber(), 1);
    ASSERT_TRUE(c.SetLocalPlayerProperties({{"x", Value(1)}}));
    EXPECT_EQ(log.lines.back(), "Props:1:x");
    EXPECT_FALSE(c.CreateRoom("again"));
    EXPECT_TRUE(c.LeaveRoom());
    EXPECT_EQ(log.lines.back(), "LeftRoom");
    EXPECT_FALSE(c.InRoom());
    // Leaving the local room does not end offline mode, which is why another room can be made
    // below.
    EXPECT_TRUE(c.IsConnected());
    EXPECT_TRUE(c.CreateRoom("MAIN 000002 Next Room", {12, true, true, 0})) << "a new local room after leaving";
    EXPECT_TRUE(c.InRoom());
}

TEST(NetRooms, TheServerRefusesAPropertyWriteOnAnotherPlayerFromANonMaster) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    // A client that bypasses its own check still cannot write player 1's properties.
    auto rogue = h.JoinRaw("R");
    rogue.Send(wire::SetPropertiesRequest{1, {{"spawnIndex", Value(4)}}});
    h.Step();
    EXPECT_FALSE(h.Client(0).LocalPlayer()->Get<std::int32_t>("spawnIndex"));
    EXPECT_FALSE(h.Client(1).CurrentRoom()->GetPlayer(1)->Get<std::int32_t>("spawnIndex"));
    // Without this line the test would also pass if the request had never arrived; the log shows
    // that the server got it and refused it.
    EXPECT_TRUE(h.Server().Logs().Contains("may not set the properties"));
}

TEST(NetRooms, OnlyTheMasterClientClosesOrHidesTheRoom) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1}, {5, true, true, 0}));
    Client& other = h.Client(1);
    EXPECT_FALSE(other.SetRoomOpen(false));
    EXPECT_FALSE(other.SetRoomVisible(false));
    EXPECT_TRUE(h.RuntimeAt(1).Logs().Contains("only the master client may close the room R"));
    EXPECT_TRUE(h.RuntimeAt(1).Logs().Contains("only the master client may hide the room R"));
    // Checked before any step, so only the client itself can have turned the change down.
    EXPECT_TRUE(other.CurrentRoom()->IsOpen()) << "refused here, not only on the server";
    h.Step(2);
    EXPECT_EQ(h.Server().Rooms().front(), (RoomInfo{"R", 2, 5, true, true}));

    // Once the master has left, the next player is master and may close the room.
    h.Client(0).LeaveRoom();
    h.Step(2);
    ASSERT_TRUE(other.IsMasterClient());
    EXPECT_TRUE(other.SetRoomOpen(false));
    EXPECT_TRUE(other.SetRoomVisible(false));
    h.Step(2);
    // The server's own list still holds the room when it is closed and hidden, unlike the list
    // sent to the lobby.
    EXPECT_EQ(h.Server().Rooms().front(), (RoomInfo{"R", 1, 5, false, false}));
}

TEST(NetRooms, TheServerRefusesARoomFlagsChangeFromANonMaster) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    // A client that bypasses its own check still cannot close or hide the room.
    auto rogue = h.JoinRaw("R");
    rogue.Send(wire::SetRoomFlagsRequest{true, false, true, false});
    h.Step(2);
    ASSERT_EQ(h.Server().Rooms().size(), 1u);
    EXPECT_TRUE(h.Server().Rooms().front().isOpen);
    EXPECT_TRUE(h.Server().Rooms().front().isVisible);
    EXPECT_TRUE(h.Client(1).CurrentRoom()->IsOpen()) << "no other player hears of the refused change";
    EXPECT_TRUE(h.Server().Logs().Contains("only the master client may"));
}

TEST(NetRooms, MalformedInputFromAClientDropsOnlyThatClient) {
    NetHarness h(1);
    ASSERT_TRUE(h.Seat("R", {0}));
    std::shared_ptr<Transport> rogue = h.Server().Open();
    // A valid greeting goes first, so that the bad bytes come from an accepted connection and not
    // from one that never said Hello.
    rogue->Send(wire::Encode(wire::Hello{NetHarness::kGameVersion, "Rogue", 0, 0}).bytes);
    rogue->Send({0xff, 0x01});
    h.Step();
    EXPECT_FALSE(rogue->IsOpen());
    bool sawDrop = false;
    // The closed link still gives out what was queued before the close, so the reason for the drop
    // can be read afterwards.
    while (auto frame = rogue->Receive()) {
        auto decoded = wire::Decode(frame->bytes);
        if (auto* d = decoded.message ? std::get_if<wire::Dropped>(&*decoded.message) : nullptr)
            sawDrop = d->cause == DisconnectCause::ProtocolError;
    }
    EXPECT_TRUE(sawDrop);
    EXPECT_TRUE(h.Client(0).InRoom());
    // Only client 0 is left: the server has forgotten the dropped connection as well as closing
    // it.
    EXPECT_EQ(h.Server().ConnectionCount(), 1u);
}

}
}

namespace engine::net {
namespace {

TEST(NetRooms, AConnectionThatSaysNoHelloIsClosed) {
    NetHarness h(1);
    ASSERT_TRUE(h.Seat("R", {0}));
    std::shared_ptr<Transport> silent = h.Server().Open();
    // Stops half a second before the limit; the next full second ends half a second after it, so
    // neither check depends on the exact frame.
    h.RunFor(RoomServer::kHelloTimeout - 0.5);
    EXPECT_TRUE(silent->IsOpen());
    h.RunFor(1.0);
    EXPECT_FALSE(silent->IsOpen());
    EXPECT_EQ(h.Server().ConnectionCount(), 1u);
    EXPECT_TRUE(h.Server().Logs().Contains("no Hello within"));
    EXPECT_TRUE(h.Client(0).InRoom());
}

}
}

namespace engine::net {
namespace {

// The server's end of a connection made outside it, as the TCP server's are: it keeps the
// kinds of message it was sent.
class RecordingLink final : public PeerLink {
public:
    std::vector<std::size_t> kinds;
    bool open = true;
    void Deliver(double, wire::SharedBytes bytes) override {
        // Keeps the index of the message's type in the variant, which is enough to tell a Welcome
        // from a Pong. Bytes that do not decode are not noted.
        if (auto decoded = wire::Decode(*bytes); decoded.message) kinds.push_back(decoded.message->index());
    }
    bool IsOpen() const override { return open; }
    void CloseFromServer() override { open = false; }
};

// The records of gone connections are taken by new ones, their numbers never are: what comes
// for a gone number reaches no one, also not the connection that took its record, whichever
// of the connections before it went first.
TEST(NetRooms, AGoneConnectionsNumberReachesNoOneWhenItsRecordIsTaken) {
    // Both orders of closing two connections, then the middle one alone and the first one alone.
    // Connection 2 is in none of them, so it can show that its neighbours' going does not disturb
    // it.
    const std::vector<std::vector<int>> closingOrders = {{0, 1}, {1, 0}, {1}, {0}};
    const auto hello = wire::Encode(wire::Hello{NetHarness::kGameVersion, "P", 0, 0}).bytes;
    const auto ping = wire::Encode(wire::PingRequest{1.0}).bytes;
    for (const std::vector<int>& order : closingOrders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        RoomServer server;
        std::vector<std::shared_ptr<RecordingLink>> links;
        std::vector<std::uint32_t> numbers;
        for (int i = 0; i < 3; ++i) {
            links.push_back(std::make_shared<RecordingLink>());
            numbers.push_back(server.Attach(links.back()));
            server.Receive(numbers.back(), hello);
        }
        for (int i : order) server.Closed(numbers[static_cast<std::size_t>(i)]);
        auto newcomer = std::make_shared<RecordingLink>();
        const std::uint32_t number = server.Attach(newcomer);
        // Numbers go on from the last one given, even though the closed connections left records
        // free.
        EXPECT_EQ(number, numbers.back() + 1);
        // Three links less the closed ones, plus the newcomer: 2 for {0, 1} and 3 for {1}.
        EXPECT_EQ(server.ConnectionCount(), 4u - order.size());
        for (int i : order) {
            // If a gone number led to the newcomer, this greeting would bring it a Welcome and the
            // malformed bytes after it would get it dropped.
            server.Receive(numbers[static_cast<std::size_t>(i)], hello);
            server.Receive(numbers[static_cast<std::size_t>(i)], {0xff, 0x01});
        }
        EXPECT_TRUE(newcomer->kinds.empty());
        server.Receive(number, hello);
        server.Receive(number, ping);
        server.Receive(numbers[2], ping);
        EXPECT_EQ(newcomer->kinds, (std::vector<std::size_t>{wire::Message(wire::Welcome{}).index(),
                                                             wire::Message(wire::Pong{}).index()}));
        // One Welcome for its greeting in the loop above and one Pong for the ping just sent.
        EXPECT_EQ(links[2]->kinds.size(), 2u) << "the connection opened before the newcomer goes on";
        EXPECT_TRUE(newcomer->open);
        EXPECT_EQ(server.ConnectionCount(), 4u - order.size());
    }
}

}
}
