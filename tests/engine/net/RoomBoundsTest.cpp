// What peers may make the room server hold: players' properties and names, seats, buffered
// calls, and the lobby's list, each within its bound while honest players go on.
#include "tests/support/NetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::net {
namespace {

using engine::testing::KeptCallBytes;
using engine::testing::NetHarness;
using engine::testing::RawPeer;

Value Text(std::size_t bytes) { return Value(std::string(bytes, 'x')); }

// That many keys, each with a small number.
Properties Keys(int count, const std::string& prefix) {
    Properties keys;
    for (int i = 0; i < count; ++i) keys[prefix + std::to_string(i)] = Value(std::int32_t{i});
    return keys;
}

// A bare peer of a server that is not the harness's, greeted.
RawPeer Greeted(RoomServer& server, const std::string& nick) {
    RawPeer peer(server.Open());
    peer.Send(wire::Hello{NetHarness::kGameVersion, nick, 0, 0});
    return peer;
}

// A bare peer seated in the harness's room at once, without a round.
RawPeer Seated(NetHarness& h, const std::string& room, const std::string& nick) {
    RawPeer peer = Greeted(h.Server(), nick);
    peer.Send(wire::JoinRoomRequest{room, {}});
    return peer;
}

std::size_t CountLines(const LogRecord& logs, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(logs.Lines().begin(), logs.Lines().end(), [&](const LogLine& line) {
        return line.text.find(part) != std::string::npos;
    }));
}

// The failure of a room operation among what a peer was sent; -1 when none came.
int FailureCode(RawPeer& peer, wire::RoomOperation operation) {
    for (const wire::Message& m : peer.Receive())
        if (const auto* failed = std::get_if<wire::OperationFailed>(&m); failed && failed->operation == operation)
            return failed->code;
    return -1;
}

// Twenty greedy players each try to hold far more than a player may, in one value and in many
// keys, together more than a join answer can carry: each change past the cap is refused (the
// first logged), what fits stays, and a newcomer still joins and sees every player.
TEST(NetRoomBounds, APlayersPropertiesStayWithinTheirCapAndTheRoomStaysJoinable) {
    NetHarness h(3);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    constexpr int kGreedy = 20;
    std::vector<RawPeer> greedy;
    for (int i = 0; i < kGreedy; ++i) {
        const std::int32_t actor = 3 + i;
        greedy.push_back(Seated(h, "R", "Greedy" + std::to_string(i)));
        Properties most = Keys(static_cast<int>(RoomServer::kMaxPropertyKeys) - 1, "k");
        most["PlayerLevel"] = Value(std::int32_t{3});
        greedy.back().Send(wire::SetPropertiesRequest{actor, most});
        greedy.back().Send(wire::SetPropertiesRequest{actor, {{"big", Text(15000)}}});
        greedy.back().Send(wire::SetPropertiesRequest{actor, {{"one-more", Value(std::int32_t{1})}}});
    }
    ASSERT_TRUE(h.Client(1).SetLocalPlayerProperties({{"PlayerLevel", Value(std::int32_t{7})}}));
    h.Step();

    ASSERT_TRUE(h.Connect(2));
    ASSERT_TRUE(h.Client(2).JoinRoom("R"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(2).InRoom(); })) << "the join answer did not come";
    const RoomPtr room = h.Client(2).CurrentRoom();
    EXPECT_EQ(room->PlayerCount(), 3 + kGreedy);
    EXPECT_EQ(room->GetPlayer(2)->GetOr<std::int32_t>("PlayerLevel", 0), 7);
    for (int actor = 3; actor < 3 + kGreedy; ++actor) {
        SCOPED_TRACE(actor);
        const Properties& held = room->GetPlayer(actor)->CustomProperties();
        EXPECT_EQ(held.size(), RoomServer::kMaxPropertyKeys);
        EXPECT_LE(wire::EncodedSize(held), RoomServer::kMaxPropertyBytes);
        EXPECT_EQ(room->GetPlayer(actor)->GetOr<std::int32_t>("PlayerLevel", 0), 3);
        EXPECT_FALSE(held.count("big"));
        EXPECT_FALSE(held.count("one-more"));
    }
    EXPECT_EQ(CountLines(h.Server().Logs(), "the most is 32 keys in 512"), static_cast<std::size_t>(kGreedy))
        << "one line a greedy player, however many changes it sends";
    EXPECT_TRUE(h.Server().Logs().Contains("refused actor 3's change to the properties of actor 3 in room R"));

    // A join that brings more than a player may hold, and the master's write past the cap on
    // another player, are refused as well.
    RawPeer joiner = Greeted(h.Server(), "Joiner");
    joiner.Send(wire::JoinRoomRequest{"R", Keys(33, "j")});
    EXPECT_EQ(FailureCode(joiner, wire::RoomOperation::Join), ErrorCode::InvalidOperation);
    joiner.Send(wire::CreateRoomRequest{"S", {}, {{"big", Text(600)}}});
    EXPECT_EQ(FailureCode(joiner, wire::RoomOperation::Create), ErrorCode::InvalidOperation);
    EXPECT_EQ(h.Server().Rooms().size(), 1u) << "no room is made for a refused creation";
    ASSERT_TRUE(h.Client(0).SetPlayerProperties(2, {{"big", Text(600)}}));
    h.Step(2);
    EXPECT_FALSE(h.Client(2).CurrentRoom()->GetPlayer(2)->Get<std::string>("big"));
    EXPECT_TRUE(h.Server().Logs().Contains("refused actor 1's change to the properties of actor 2"));
}

// Names a peer gives (its nick name, its game version, a room's) are held only up to the cap:
// a Hello past it drops the connection, a later nick name or a room past it is refused.
TEST(NetRoomBounds, NamesPastTheirCapAreRefused) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("R", {0, 1}));
    const std::string longest(RoomServer::kMaxNameBytes, 'n');
    const std::string tooLong(RoomServer::kMaxNameBytes + 1, 'n');
    struct HelloCase {
        const char* what;
        wire::Hello hello;
        bool welcomed;
    };
    const HelloCase hellos[] = {
        {"the longest nick name", {NetHarness::kGameVersion, longest, 0, 0}, true},
        {"a nick name too long", {NetHarness::kGameVersion, tooLong, 0, 0}, false},
        {"a game version too long", {tooLong, "P", 0, 0}, false},
    };
    for (const HelloCase& c : hellos) {
        SCOPED_TRACE(c.what);
        RawPeer peer(h.Server().Open());
        peer.Send(c.hello);
        const std::vector<wire::Message> answer = peer.Receive();
        ASSERT_FALSE(answer.empty());
        EXPECT_EQ(std::holds_alternative<wire::Welcome>(answer.front()), c.welcomed);
        EXPECT_EQ(peer.IsOpen(), c.welcomed);
    }
    EXPECT_TRUE(h.Server().Logs().Contains("dropped: a Hello whose game version or nick name is longer than 256 bytes"));

    h.Client(1).SetNickName(tooLong);
    h.Step(2);
    EXPECT_EQ(h.Client(0).CurrentRoom()->GetPlayer(2)->NickName(), "Player1");
    EXPECT_TRUE(h.Server().Logs().Contains("may not take a nick name of 257 bytes: the most is 256"));

    RawPeer creator = Greeted(h.Server(), "Creator");
    creator.Send(wire::CreateRoomRequest{tooLong, {}, {}});
    EXPECT_EQ(FailureCode(creator, wire::RoomOperation::Create), ErrorCode::InvalidOperation);
    creator.Send(wire::CreateRoomRequest{longest, {}, {}});
    EXPECT_EQ(FailureCode(creator, wire::RoomOperation::Create), -1);
    EXPECT_EQ(h.Server().Rooms().size(), 2u);
}

// A room that sets no maximum holds as many seats as one that sets the most, so that its join
// answer stays within one message.
TEST(NetRoomBounds, ARoomWithNoMaximumTakesTheSeatsOfTheLargestRoom) {
    NetHarness h(2);
    ASSERT_TRUE(h.Seat("Open", {0}));
    std::vector<RawPeer> others;
    for (int i = 1; i < RoomServer::kMaxSeats; ++i) others.push_back(Seated(h, "Open", "P" + std::to_string(i)));
    ASSERT_EQ(h.Server().Rooms().front().playerCount, RoomServer::kMaxSeats);
    ASSERT_TRUE(h.Connect(1));
    ASSERT_TRUE(h.Client(1).JoinRoom("Open"));
    h.Step(2);
    EXPECT_TRUE(h.Calls(1).Has("JoinFailed:" + std::to_string(ErrorCode::GameFull)));
    ASSERT_TRUE(h.Client(1).JoinRandomRoom());
    h.Step(2);
    EXPECT_TRUE(h.Calls(1).Has("JoinRandomFailed:" + std::to_string(ErrorCode::NoRandomMatchFound)));
    EXPECT_EQ(h.Server().Rooms().front().playerCount, RoomServer::kMaxSeats);
}

// One connection that leaves room after room with its seat kept for ever holds no more than the
// cap on inactive seats in all: the seat left longest ago goes, and its room with it. Leaving
// and taking back one seat, however often, holds that one seat.
TEST(NetRoomBounds, InactiveSeatsPastTheirCapInAllAreGivenUpOldestFirst) {
    RoomServer::Options options;
    options.inactiveSeatsInAll = 8;
    RoomServer server(options);
    RawPeer leaver = Greeted(server, "Leaver");
    constexpr int kRooms = 20;
    for (int i = 0; i < kRooms; ++i) {
        leaver.Send(wire::CreateRoomRequest{"K" + std::to_string(i), {0, true, true, -1}, {}});
        leaver.Send(wire::LeaveRoomRequest{true});
    }
    server.Advance(1e6);
    EXPECT_EQ(server.InactiveSeats(), 8u);
    std::vector<std::string> kept;
    for (const RoomInfo& room : server.Rooms()) kept.push_back(room.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"K12", "K13", "K14", "K15", "K16", "K17", "K18", "K19"}));
    EXPECT_TRUE(server.Logs().Contains("gave up the inactive seat of actor 1 in room K0: "
                                       "the server keeps at most 8 inactive seats"));

    for (const double ttl : {-1.0, 1e9}) {
        SCOPED_TRACE(ttl);
        leaver.Send(wire::CreateRoomRequest{"T", {0, true, true, ttl}, {}});
        RawPeer stayer = Greeted(server, "Stayer");
        stayer.Send(wire::JoinRoomRequest{"T", {}});
        for (int i = 0; i < 100; ++i) {
            leaver.Send(wire::LeaveRoomRequest{true});
            leaver.Send(wire::JoinRoomRequest{"T", {}});
        }
        leaver.Send(wire::LeaveRoomRequest{true});
        EXPECT_EQ(server.InactiveSeats(), 8u);
        EXPECT_EQ(server.Rooms().size(), 8u) << "one seat of room T, six of the rooms before";
        leaver.Receive();
        leaver.Send(wire::JoinRoomRequest{"T", {}});
        const std::vector<wire::Message> answer = leaver.Receive();
        ASSERT_FALSE(answer.empty());
        ASSERT_TRUE(std::holds_alternative<wire::RoomJoined>(answer.front()));
        EXPECT_EQ(std::get<wire::RoomJoined>(answer.front()).localActor, 1) << "the seat taken back";
        leaver.Send(wire::LeaveRoomRequest{false});
        stayer.Send(wire::LeaveRoomRequest{false});
    }
}

// How many calls of each method each sender had kept in a room, as a late joiner is sent them.
std::map<std::string, std::map<std::int32_t, int>> Replayed(RawPeer& joiner) {
    std::map<std::string, std::map<std::int32_t, int>> calls;
    for (const wire::Message& m : joiner.Receive())
        if (const auto* call = std::get_if<wire::RpcEvent>(&m)) ++calls[call->method][call->sender];
    return calls;
}

// Twenty greedy players each send more buffered calls than a player may hold: each keeps its
// cap until the room's buffer is full, and a late joiner is sent no more than that; an honest
// player's call after them is kept, and a leaver's calls go with it.
TEST(NetRoomBounds, BufferedCallsStayWithinTheirCapPerPlayerAndPerRoom) {
    NetHarness h(1);
    ASSERT_TRUE(h.Seat("R", {0}));
    const std::vector<Value> args{Text(8000)};
    const std::size_t entry = KeptCallBytes({2, 1, "Big", args, 0});
    const int perPlayer = static_cast<int>(RoomServer::kMaxBufferedBytesPerPlayer / entry);
    std::vector<RawPeer> greedy;
    for (int i = 0; i < 20; ++i) {
        greedy.push_back(Seated(h, "R", "Flooder" + std::to_string(i)));
        for (int call = 0; call < 40; ++call)
            greedy.back().Send(wire::RpcRequest{1, "Big", RpcTarget::OthersBuffered, 0, args, 0});
    }
    RawPeer honest = Seated(h, "R", "Honest");
    honest.Send(wire::RpcRequest{1, "Small", RpcTarget::AllBuffered, 0, {Value(std::int32_t{1})}, 0});

    RawPeer joiner = Seated(h, "R", "Joiner");
    std::map<std::int32_t, int> kept = Replayed(joiner)["Big"];
    int total = 0;
    for (const auto& [sender, count] : kept) {
        EXPECT_LE(count, perPlayer) << sender;
        total += count;
    }
    EXPECT_EQ(kept[2], perPlayer);
    EXPECT_LE(total * entry, RoomServer::kMaxBufferedBytesPerRoom);
    EXPECT_GT((total + 1) * entry, RoomServer::kMaxBufferedBytesPerRoom) << "the room's buffer is full";
    EXPECT_TRUE(h.Server().Logs().Contains("bytes of one player's calls: the most is 131072; "
                                           "a call of actor 2 was not kept"));
    EXPECT_TRUE(h.Server().Logs().Contains("the buffer of room R is full; a call of actor "));
    EXPECT_EQ(CountLines(h.Server().Logs(), "was not kept"), 20u) << "one line a greedy player";
    EXPECT_GE(h.Server().BufferedBytes(), total * entry);

    for (RawPeer& peer : greedy) peer.Send(wire::LeaveRoomRequest{false});
    RawPeer later = Seated(h, "R", "Later");
    const auto replayed = Replayed(later);
    EXPECT_FALSE(replayed.count("Big"));
    EXPECT_EQ(replayed.at("Small"), (std::map<std::int32_t, int>{{22, 1}})) << "the honest player's call";
    EXPECT_LT(h.Server().BufferedBytes(), entry);
}

// Greedy players in rooms of their own fill the buffers of all rooms: past that cap each
// keeps only its share, and an honest player's call is still kept.
TEST(NetRoomBounds, BufferedCallsOfAllRoomsStayWithinTheirCapBeyondEachPlayersShare) {
    RoomServer::Options options;
    options.bufferedBytesInAll = 256 * 1024;
    RoomServer server(options);
    const std::vector<Value> args{Text(4000)};
    constexpr int kGreedy = 8;
    std::vector<RawPeer> greedy;
    for (int i = 0; i < kGreedy; ++i) {
        greedy.push_back(Greeted(server, "Flooder" + std::to_string(i)));
        greedy.back().Send(wire::CreateRoomRequest{"F" + std::to_string(i), {}, {}});
        for (int call = 0; call < 40; ++call)
            greedy.back().Send(wire::RpcRequest{1, "Big", RpcTarget::OthersBuffered, 0, args, 0});
    }
    EXPECT_LE(server.BufferedBytes(), options.bufferedBytesInAll + kGreedy * RoomServer::kBufferedShare);
    EXPECT_TRUE(server.Logs().Contains("the buffers of all rooms hold"));
    for (int i = 2; i < kGreedy; ++i) {
        SCOPED_TRACE(i);
        RawPeer joiner = Greeted(server, "Joiner");
        joiner.Send(wire::JoinRoomRequest{"F" + std::to_string(i), {}});
        const int count = Replayed(joiner)["Big"][1];
        const std::size_t entry = KeptCallBytes({1, 1, "Big", args, 0});
        EXPECT_LE(count * entry, RoomServer::kBufferedShare);
        EXPECT_GT((count + 1) * entry, RoomServer::kBufferedShare) << "its share is kept";
        joiner.Send(wire::LeaveRoomRequest{false});
    }
    RawPeer honest = Greeted(server, "Honest");
    honest.Send(wire::CreateRoomRequest{"H", {}, {}});
    honest.Send(wire::RpcRequest{1, "Small", RpcTarget::AllBuffered, 0, {Value(std::int32_t{1})}, 0});
    RawPeer joiner = Greeted(server, "Joiner");
    joiner.Send(wire::JoinRoomRequest{"H", {}});
    EXPECT_EQ(Replayed(joiner)["Small"].size(), 1u);
}

// More rooms than one list can name: a player who joins the lobby gets the oldest that fit,
// in order, rather than no list at all.
TEST(NetRoomBounds, ALobbyOfMoreRoomsThanAListHoldsListsTheOldestThatFit) {
    NetHarness h(1);
    constexpr int kRooms = 1100;
    std::vector<RawPeer> creators;
    auto name = [](int i) { return std::to_string(10000 + i) + std::string(RoomServer::kMaxNameBytes - 5, 'r'); };
    for (int i = 0; i < kRooms; ++i) {
        creators.push_back(Greeted(h.Server(), "Creator"));
        creators.back().Send(wire::CreateRoomRequest{name(i), {}, {}});
    }
    h.Client(0).autoJoinLobby = true;
    ASSERT_TRUE(h.Connect(0));
    h.Step(2);
    const std::vector<RoomInfo>& list = h.Client(0).RoomList();
    ASSERT_FALSE(list.empty());
    EXPECT_LT(list.size(), static_cast<std::size_t>(kRooms));
    for (std::size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i].name, name(static_cast<int>(i)));
    EXPECT_FALSE(h.Server().Logs().Contains("cannot send"));
}

}
}
