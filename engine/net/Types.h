#pragma once

#include <cstdint>
#include <string>

namespace engine::net {

// Why a connection ended or could not be made. The numbers are part of the wire format
// and are what the game tests (the user limit and the server's own logic forbid a rejoin).
enum class DisconnectCause : std::int32_t {
    None = 0,
    ClientDisconnect = 1000,   // the client asked to disconnect
    ServerUnreachable = 1001,  // no server answered the connection attempt
    ConnectionLost = 1039,     // the link broke
    ProtocolError = 1040,      // a peer sent something the other side cannot read
    DisconnectByServer = 1041, // the server closed the connection
    MaxUsersReached = 1042,    // the server's user limit is reached
    DisconnectByServerLogic = 1043,
};

inline constexpr bool IsKnownCause(std::int32_t code) {
    switch (static_cast<DisconnectCause>(code)) {
    case DisconnectCause::None:
    case DisconnectCause::ClientDisconnect:
    case DisconnectCause::ServerUnreachable:
    case DisconnectCause::ConnectionLost:
    case DisconnectCause::ProtocolError:
    case DisconnectCause::DisconnectByServer:
    case DisconnectCause::MaxUsersReached:
    case DisconnectCause::DisconnectByServerLogic: return true;
    }
    return false;
}

// Who receives a remote call. "Buffered" calls are kept by the room and replayed in order to
// players who join later; "via server" calls reach the sender too, but only through the server.
enum class RpcTarget : std::uint8_t {
    All = 0,
    Others = 1,
    MasterClient = 2,
    Player = 3,
    AllBuffered = 4,
    OthersBuffered = 5,
    AllViaServer = 6,
    AllBufferedViaServer = 7,
};
inline constexpr std::uint8_t kRpcTargetCount = 8;

inline constexpr bool IsBuffered(RpcTarget t) {
    return t == RpcTarget::AllBuffered || t == RpcTarget::OthersBuffered || t == RpcTarget::AllBufferedViaServer;
}

// View ids below this are scene views, known to every client and owned by the master client;
// an actor's instantiated views take ids actor * kViewIdsPerActor + 1 ... + 999.
inline constexpr std::int32_t kViewIdsPerActor = 1000;
inline constexpr std::int32_t kMaxActorNumber = 2'000'000;  // keeps every view id inside an int32

// Codes of refused room operations (create, join, join random).
namespace ErrorCode {
inline constexpr std::int32_t InvalidOperation = -2;
inline constexpr std::int32_t GameIdAlreadyExists = 32766;
inline constexpr std::int32_t GameFull = 32765;
inline constexpr std::int32_t GameClosed = 32764;
inline constexpr std::int32_t NoRandomMatchFound = 32760;
inline constexpr std::int32_t GameDoesNotExist = 32758;
}

struct RoomOptions {
    int maxPlayers = 0;      // 0: no limit; at most 255
    bool isOpen = true;      // closed rooms refuse joins
    bool isVisible = true;   // invisible rooms are not listed in the lobby
    double playerTtl = 0.0;  // seconds a player who left inactive keeps its seat; < 0 forever
};
inline constexpr int kMaxPlayersLimit = 255;

// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool operator==(const RoomInfo&) const = default;
};

}
