#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Types.h"
#include "engine/net/Value.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The messages of the realtime service. Each lists its fields once, in wire order, in
// Fields(); the same list drives encoding and decoding so that the two cannot disagree.
namespace engine::net::wire {

enum class RoomOperation : std::uint8_t { Create = 0, Join = 1, JoinRandom = 2 };
inline constexpr std::uint8_t kRoomOperationCount = 3;

struct PlayerRecord {
    std::int32_t actor = 0;
    std::string nickName;
    bool inactive = false;
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.actor, m.nickName, m.inactive, m.properties); }
};

// ---- client to server ----

// First message of every connection. userId 0 asks for a new identity; a known one
// reclaims the seats that identity holds (rejoin after a reconnect).
struct Hello {
    std::string gameVersion;
    std::string nickName;
    std::uint64_t userId = 0;
    double clientTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.gameVersion, m.nickName, m.userId, m.clientTime); }
};
struct JoinLobbyRequest {
    template <class IO, class Self> static void Fields(IO&, Self&) {}
};
// A joining player brings the properties it set before it joined.
struct CreateRoomRequest {
    std::string name;
    RoomOptions options;
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.name, m.options, m.properties); }
};
struct JoinRoomRequest {
    std::string name;
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.name, m.properties); }
};
struct JoinRandomRequest {
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.properties); }
};
struct LeaveRoomRequest {
    bool becomeInactive = false;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.becomeInactive); }
};
struct SetPropertiesRequest {
    std::int32_t actor = 0;
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.actor, m.properties); }
};
struct SetRoomFlagsRequest {
    bool setOpen = false;
    bool isOpen = false;
    bool setVisible = false;
    bool isVisible = false;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.setOpen, m.isOpen, m.setVisible, m.isVisible); }
};
// A remote call. It names no sender: the server stamps the sender it knows.
struct RpcRequest {
    std::int32_t viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    std::int32_t targetActor = 0;
    std::vector<Value> args;
    double sentTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) {
        io(m.viewId, m.method, m.target, m.targetActor, m.args, m.sentTime);
    }
};
struct InstantiateRequest {
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    std::vector<std::int32_t> viewIds;
    double sentTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) {
        io(m.templateName, m.position, m.rotation, m.viewIds, m.sentTime);
    }
};
struct DestroyRequest {
    std::int32_t viewId = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.viewId); }
};
struct RemoveBufferedRequest {
    std::int32_t viewId = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.viewId); }
};
struct StreamRequest {
    std::int32_t viewId = 0;
    std::vector<Value> values;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.viewId, m.values); }
};
struct PingRequest {
    double clientTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.clientTime); }
};
// Seconds between a connected client's pings, sent also when it has nothing else to say: its
// keep-alive, by which the server tells a quiet client from a lost one.
inline constexpr double kPingInterval = 2.0;
struct NickNameRequest {
    std::string nickName;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.nickName); }
};
struct DisconnectRequest {
    template <class IO, class Self> static void Fields(IO&, Self&) {}
};

// ---- server to client ----

struct Welcome {
    std::uint64_t userId = 0;
    double clientTime = 0;  // echoed from Hello, for the clock estimate
    double serverTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.userId, m.clientTime, m.serverTime); }
};
// The connection is refused (Hello answered) or ended by the server; the link closes after it.
struct Refused {
    DisconnectCause cause = DisconnectCause::DisconnectByServer;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.cause); }
};
struct Dropped {
    DisconnectCause cause = DisconnectCause::DisconnectByServer;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.cause); }
};
struct LobbyJoined {
    template <class IO, class Self> static void Fields(IO&, Self&) {}
};
struct RoomListUpdate {
    std::vector<RoomInfo> rooms;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.rooms); }
};
struct OperationFailed {
    RoomOperation operation = RoomOperation::Join;
    std::int32_t code = 0;
    std::string message;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.operation, m.code, m.message); }
};
struct RoomJoined {
    std::string name;
    RoomOptions options;
    std::int32_t localActor = 0;
    bool created = false;
    std::vector<PlayerRecord> players;
    template <class IO, class Self> static void Fields(IO& io, Self& m) {
        io(m.name, m.options, m.localActor, m.created, m.players);
    }
};
struct RoomLeft {
    template <class IO, class Self> static void Fields(IO&, Self&) {}
};
struct PlayerEntered {
    PlayerRecord player;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.player); }
};
// inactive: the player keeps its seat for the room's player time to live.
struct PlayerLeft {
    std::int32_t actor = 0;
    bool inactive = false;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.actor, m.inactive); }
};
struct PropertiesChanged {
    std::int32_t actor = 0;
    Properties properties;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.actor, m.properties); }
};
struct RoomFlagsChanged {
    bool isOpen = true;
    bool isVisible = true;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.isOpen, m.isVisible); }
};
struct RpcEvent {
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    std::string method;
    std::vector<Value> args;
    double sentTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) {
        io(m.sender, m.viewId, m.method, m.args, m.sentTime);
    }
};
struct InstantiateEvent {
    std::int32_t owner = 0;
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    std::vector<std::int32_t> viewIds;
    double sentTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) {
        io(m.owner, m.templateName, m.position, m.rotation, m.viewIds, m.sentTime);
    }
};
struct DestroyEvent {
    std::int32_t viewId = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.viewId); }
};
struct StreamEvent {
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    std::vector<Value> values;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.sender, m.viewId, m.values); }
};
struct Pong {
    double clientTime = 0;
    double serverTime = 0;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.clientTime, m.serverTime); }
};
struct NickNameChanged {
    std::int32_t actor = 0;
    std::string nickName;
    template <class IO, class Self> static void Fields(IO& io, Self& m) { io(m.actor, m.nickName); }
};

// Every message; the alternative's index is the kind byte that starts its encoding.
// Client-to-server kinds come first, up to and including DisconnectRequest.
using Message = std::variant<Hello, JoinLobbyRequest, CreateRoomRequest, JoinRoomRequest, JoinRandomRequest,
                             LeaveRoomRequest, SetPropertiesRequest, SetRoomFlagsRequest, RpcRequest,
                             InstantiateRequest, DestroyRequest, RemoveBufferedRequest, StreamRequest, PingRequest,
                             NickNameRequest, DisconnectRequest,
                             Welcome, Refused, Dropped, LobbyJoined, RoomListUpdate, OperationFailed, RoomJoined,
                             RoomLeft, PlayerEntered, PlayerLeft, PropertiesChanged, RoomFlagsChanged, RpcEvent,
                             InstantiateEvent, DestroyEvent, StreamEvent, Pong, NickNameChanged>;

inline constexpr std::size_t kFirstServerKind = 16;  // index of Welcome

static_assert(std::is_same_v<std::variant_alternative_t<kFirstServerKind, Message>, Welcome>);

inline bool IsToServer(const Message& m) { return m.index() < kFirstServerKind; }

}
