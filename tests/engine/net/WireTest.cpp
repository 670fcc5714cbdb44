/*
 * Checks the binary form of the network messages from both ends: what Encode writes must come back
 * from Decode unchanged, and bad input must be turned down with an error text. One list holding a
 * message of each kind feeds the coverage, round-trip and truncation tests, so a kind added to
 * Message needs an entry there. Broken inputs are spelled out as bytes behind a kind byte that is
 * taken from the variant's index.
 */
#include "engine/net/Wire.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace engine::net::wire {
namespace {

Properties SomeProperties() {
    return {{"spawnIndex", Value(std::int32_t{3})},
            {"EnergyValue", Value(42.5f)},
            {"name", Value(std::string("Happy Hooves"))},
            {"flags", Value(std::vector<std::int32_t>{1, -2, 300000})}};
}

std::vector<Value> EveryValueKind() {
    // The text's length is passed along because a plain literal would end at the \0: 10 characters
    // before it, the \0 itself and 7 after it make 18. The integer list holds both ends of the
    // 32-bit range.
    return {Value(std::int32_t{-7}),
            Value(true),
            Value(1.25f),
            Value(-2.5e100),
            Value(std::string("text with \0 inside", 18)),
            Value(std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0,
                                            std::numeric_limits<std::int32_t>::max()}),
            Value(Vector3(1, -2, 3.5f)),
            Value(Quaternion(0.5f, 0.5f, -0.5f, 0.5f))};
}

// One message of every kind, with fields away from their defaults.
std::vector<Message> OneOfEach() {
    // Used alone in PlayerEntered and inside a list in RoomJoined, so the nested record is covered
    // in both places.
    PlayerRecord player{7, "Rider", true, SomeProperties()};
    return {
        Hello{"1.0", "Nick", 0xfedcba9876543210ull, 12.5},
        JoinLobbyRequest{},
        CreateRoomRequest{"MAIN 004217 Happy Hooves", {12, false, true, 30.0}, SomeProperties()},
        JoinRoomRequest{"RACE 000001 Pony Room", SomeProperties()},
        JoinRandomRequest{SomeProperties()},
        LeaveRoomRequest{true},
        SetPropertiesRequest{4, SomeProperties()},
        SetRoomFlagsRequest{true, false, true, true},
        RpcRequest{1001, "ChangeHeadAccessoryRPC", RpcTarget::AllBufferedViaServer, 5, EveryValueKind(), 99.25},
        InstantiateRequest{"Horse_MainView", Vector3(1, 2, 3), Quaternion(0, 0.7071f, 0, 0.7071f), {2001, 2002}, 3},
        DestroyRequest{3001},
        RemoveBufferedRequest{12},
        StreamRequest{1001, EveryValueKind()},
        PingRequest{77.5},
        NickNameRequest{"New Name"},
        DisconnectRequest{},
        Welcome{42, 1.5, 2.5},
        Refused{DisconnectCause::MaxUsersReached},
        Dropped{DisconnectCause::DisconnectByServerLogic},
        LobbyJoined{},
        RoomListUpdate{{{"A", 3, 5, true, true}, {"B", 12, 12, false, true}}},
        OperationFailed{RoomOperation::JoinRandom, ErrorCode::NoRandomMatchFound, "none"},
        RoomJoined{"MAIN 000042 Wild and Free", {12, true, true, 0}, 3, true, {player, {3, "Me", false, {}}}},
        RoomLeft{},
        PlayerEntered{player},
        PlayerLeft{7, true},
        PropertiesChanged{7, SomeProperties()},
        RoomFlagsChanged{false, true},
        RpcEvent{2, 5, "SendFeedMessage", EveryValueKind(), 10.0},
        InstantiateEvent{2, "Horse_RaceView", Vector3(0, 0, 5), Quaternion(), {2001}, 4.0},
        DestroyEvent{2001},
        StreamEvent{2, 2001, EveryValueKind()},
        Pong{1.0, 2.0},
        NickNameChanged{2, "Other"},
    };
}

// Compares exactly. The kinds are checked first because std::get throws on a different one.
// Vectors and rotations are taken apart so that the result rests on their components and not on
// how their own == is defined.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* v = std::get_if<Vector3>(&a)) {
        auto w = std::get<Vector3>(b);
        return v->x == w.x && v->y == w.y && v->z == w.z;
    }
    if (auto* q = std::get_if<Quaternion>(&a)) {
        auto r = std::get<Quaternion>(b);
        return q->x == r.x && q->y == r.y && q->z == r.z && q->w == r.w;
    }
    return a == b;
}

TEST(Wire, EveryKindIsCoveredByTheCases) {
    // One slot for each alternative of the variant. A kind without an entry in the list leaves its
    // slot false, and the failure prints its name.
    std::vector<bool> seen(std::variant_size_v<Message>, false);
    for (const Message& m : OneOfEach()) seen[m.index()] = true;
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << KindName(i);
}

// Encoding is deterministic, so a decode that loses or alters a field shows as different bytes.
TEST(Wire, EveryKindSurvivesARoundTrip) {
    for (const Message& m : OneOfEach()) {
        SCOPED_TRACE(KindName(m.index()));
        const EncodeResult encoded = Encode(m);
        ASSERT_TRUE(encoded.ok()) << encoded.error;
        // The first byte is the position in the variant, so reordering the alternatives changes
        // the format.
        EXPECT_EQ(encoded.bytes.front(), m.index());
        const DecodeResult decoded = Decode(encoded.bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_EQ(decoded.message->index(), m.index());
        EXPECT_EQ(Encode(*decoded.message).bytes, encoded.bytes);
    }
}

TEST(Wire, ValuesKeepTheirKindAndContent) {
    // Comparing bytes would miss an error that encoder and decoder share, such as two swapped
    // fields. Here the decoded arguments themselves are held against those sent.
    const RpcRequest sent{1, "M", RpcTarget::All, 0, EveryValueKind(), 0};
    const DecodeResult decoded = Decode(Encode(sent).bytes);
    ASSERT_TRUE(decoded.message);
    const auto& got = std::get<RpcRequest>(*decoded.message).args;
    ASSERT_EQ(got.size(), sent.args.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SameValue(got[i], sent.args[i])) << i;
}

TEST(Wire, EveryTruncationIsRejected) {
    for (const Message& m : OneOfEach()) {
        const Bytes bytes = Encode(m).bytes;
        // Tries each proper prefix, from no bytes at all to one short of the end. None may pass
        // for a complete, shorter message.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const DecodeResult r = Decode(std::span(bytes.data(), n));
            EXPECT_FALSE(r.message) << KindName(m.index()) << " cut to " << n << " bytes";
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(Wire, TrailingBytesAreRejected) {
    Bytes bytes = Encode(PlayerLeft{3, false}).bytes;
    bytes.push_back(0);
    const DecodeResult r = Decode(bytes);
    EXPECT_FALSE(r.message);
    // The text is checked too, so the refusal must be about the leftover byte and not about the
    // message in front of it.
    EXPECT_NE(r.error.find("follow the end"), std::string::npos) << r.error;
}

struct Malformed {
    const char* what;
    Bytes bytes;
};

Bytes WithFloat(Bytes prefix, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    // Appends the lowest byte first, whatever the machine's own byte order: 1.0f has the bits
    // 0x3f800000 and becomes 00 00 80 3f.
    for (int i = 0; i < 4; ++i) prefix.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return prefix;
}

TEST(Wire, MalformedInputIsRejectedWithAnError) {
    // The kind bytes are looked up, so the cases below still hit the intended message when
    // alternatives are moved or added.
    const std::uint8_t rpcEvent = static_cast<std::uint8_t>(Message(RpcEvent{}).index());
    const std::uint8_t leave = static_cast<std::uint8_t>(Message(LeaveRoomRequest{}).index());
    const std::uint8_t rpc = static_cast<std::uint8_t>(Message(RpcRequest{}).index());
    const std::uint8_t dropped = static_cast<std::uint8_t>(Message(Dropped{}).index());
    const std::uint8_t ping = static_cast<std::uint8_t>(Message(PingRequest{}).index());
    const std::uint8_t create = static_cast<std::uint8_t>(Message(CreateRoomRequest{}).index());
    const std::uint8_t stream = static_cast<std::uint8_t>(Message(StreamRequest{}).index());
    const std::uint8_t props = static_cast<std::uint8_t>(Message(SetPropertiesRequest{}).index());
    // Apart from the empty input and the unknown kind, each case begins with a valid kind byte, so
    // the decoder gets past it and must fail on a later field. The two float cases are complete in
    // length and are refused for their value alone.
    const Malformed cases[] = {
        {"empty input", {}},
        {"unknown kind", {200}},
        {"flag that is not 0 or 1", {leave, 2}},
        {"varint longer than 64 bits", {ping, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"int beyond 32 bits", {rpcEvent, 0x80, 0x80, 0x80, 0x80, 0x20}},
        {"unknown call target", {rpc, 2, 1, 'M', 99}},
        {"unknown disconnect cause", {dropped, 0x02}},
        {"text longer than the input", {rpc, 2, 0x7f, 'a'}},
        {"text longer than the wire allows", {rpc, 2, 0x81, 0x80, 0x01}},
        {"list count beyond the input", {stream, 2, 0xe8, 0x07}},
        {"unknown value kind", {stream, 2, 1, 42}},
        {"not-a-number float", WithFloat({stream, 2, 1, 2}, std::numeric_limits<float>::quiet_NaN())},
        {"infinite float", WithFloat({stream, 2, 1, 2}, std::numeric_limits<float>::infinity())},
        {"maximum players out of range", {create, 0, 0x80, 0x04, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a property key twice", {props, 2, 2, 1, 'k', 0, 2, 1, 'k', 0, 4}},
    };
    for (const Malformed& c : cases) {
        const DecodeResult r = Decode(c.bytes);
        EXPECT_FALSE(r.message) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
}

TEST(Wire, OversizedInputIsRejectedBeforeItIsRead) {
    // One byte over the limit, behind a valid kind byte. The zeros would also count as trailing
    // bytes, so looking for "larger" in the error shows that the size was checked first.
    Bytes huge(kMaxMessageBytes + 1, 0);
    huge[0] = static_cast<std::uint8_t>(Message(PingRequest{}).index());
    const DecodeResult r = Decode(huge);
    EXPECT_FALSE(r.message);
    EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;
}

TEST(Wire, EncoderRefusesWhatTheDecoderWouldReject) {
    // Each message breaks one limit. In the last one, each string has exactly the permitted
    // length, so it is their total that is too much for a single message.
    const Message cases[] = {
        RpcRequest{1, std::string(kMaxStringBytes + 1, 'x'), RpcTarget::All, 0, {}, 0},
        StreamRequest{1, {Value(std::numeric_limits<float>::infinity())}},
        StreamRequest{1, std::vector<Value>(kMaxListLength + 1, Value(true))},
        CreateRoomRequest{"r", {300, true, true, 0}, {}},
        RpcRequest{1, "M", RpcTarget::All, 0, std::vector<Value>(20, Value(std::string(kMaxStringBytes, 'y'))), 0},
    };
    for (const Message& m : cases) {
        const EncodeResult r = Encode(m);
        EXPECT_FALSE(r.ok()) << KindName(m.index());
        // A refusal must leave no bytes behind, so a caller has no half-written message that it
        // could send.
        EXPECT_TRUE(r.bytes.empty());
    }
}

}
}
