#pragma once

#include "engine/core/Log.h"
#include "engine/net/InProcessLink.h"
#include "engine/net/Messages.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine::net {

// The room server: it serves clients over in-process links (Open) or any other connection
// (Attach, Receive, Closed: the TCP server's) and knows them only through the wire format.
// It keeps the lobby and the rooms, hands out actor numbers, stamps every relayed call with
// the sender it knows, keeps the buffered calls and instantiations of each room, and decides
// nothing else for the clients.
//
// What a peer may make it hold is bounded, per player and in all (the constants and Options
// below), so that whatever its peers send every join answer fits in one message and every
// replay of a room's history in what a joining client's connection takes. A change past a
// bound is refused with a log line, once until the player is within its bounds again.
//
// Its clock moves only by Advance (the network harness advances it once per frame round, the
// TCP server on the monotonic clock); a frame sent to it is handled when its clock reaches
// the sender's latency, and a frame to a client is delivered when its clock reaches the
// client's latency.
class RoomServer {
public:
    // The bounds on what all peers together make the server hold.
    struct Options {
        // Bytes the buffered calls of all rooms may hold (as kBufferedEntryBytes counts
        // them); beyond them a player past kBufferedShare has its next one refused.
        std::size_t bufferedBytesInAll = 64 * 1024 * 1024;
        // Inactive seats kept in all rooms; beyond them the seat left longest ago is given up.
        std::size_t inactiveSeatsInAll = 4096;
    };

    RoomServer();
    explicit RoomServer(const Options& options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // A new in-process link; the client's first frame must be its Hello.
    std::shared_ptr<Transport> Open();
    // A connection made elsewhere; answers its number, by which its frames are handed in.
    std::uint32_t Attach(std::shared_ptr<PeerLink> link);
    // One frame from the connection, and the connection's end from the client's side.
    void Receive(std::uint32_t connection, wire::Bytes frame) { Arrive(connection, false, std::move(frame)); }
    void Closed(std::uint32_t connection) { Arrive(connection, true, {}); }
    // Ends a connection that broke the protocol below the messages (a frame too large): the
    // client is told, and its seat is handled as a leave.
    void DropConnection(std::uint32_t connection, const std::string& why) { DropForProtocol(connection, why); }

    void Advance(double seconds);
    double Now() const { return *clock_; }

    // One-way latency in seconds for a user's frames, both ways. Applies to frames sent after it.
    void SetLatency(std::uint64_t userId, double seconds);
    // Ends a user's connection: the client is told the cause, its seat is handled as a leave.
    bool Drop(std::uint64_t userId, DisconnectCause cause);
    // Connections beyond the limit are refused with MaxUsersReached; 0 means no limit.
    void SetUserLimit(int limit) { userLimit_ = limit; }
    // A connection that has not said Hello this many seconds after it opened is closed.
    static constexpr double kHelloTimeout = 5.0;

    // The server's own view, for tests and the benchmark.
    std::vector<RoomInfo> Rooms() const;
    std::size_t ConnectionCount() const { return connectionCount_; }
    // What the buffered calls of all rooms hold, and the inactive seats kept.
    std::size_t BufferedBytes() const { return bufferedBytes_; }
    std::size_t InactiveSeats() const { return seatsByLeave_.size(); }
    LogRecord& Logs() { return logs_; }

    // The longest nick name, game version or room name, in bytes: a Hello past it is dropped,
    // a later nick name or a room's creation refused.
    static constexpr std::size_t kMaxNameBytes = 256;
    // A player's custom properties, as encoded: a change that would take them past either is
    // refused, and so is a join that brings them.
    static constexpr std::size_t kMaxPropertyKeys = 32;
    static constexpr std::size_t kMaxPropertyBytes = 512;
    // Seats in a room, inactive ones included, also in a room that sets no maximum.
    static constexpr int kMaxSeats = kMaxPlayersLimit;

    // A buffered call or instantiation counts its encoding, this for its records and this for
    // each view it makes.
    static constexpr std::size_t kBufferedEntryBytes = 160;
    static constexpr std::size_t kBufferedViewBytes = 16;
    // The most buffered calls and instantiations one room keeps, and the bytes they may hold:
    // its history, replayed at once to a joining player, stays well within that connection's
    // send queue. One player's in the room may hold at most kMaxBufferedBytesPerPlayer, so
    // that in a room of twelve none is refused for the others' history; each keeps
    // kBufferedShare whatever all rooms hold.
    static constexpr std::size_t kMaxBufferedPerRoom = 16384;
    static constexpr std::size_t kMaxBufferedBytesPerRoom = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxBufferedBytesPerPlayer = 128 * 1024;
    static constexpr std::size_t kBufferedShare = 16 * 1024;

private:
    struct Peer;
    struct Actor {
        std::int32_t number = 0;
        bool inactive = false;
        // A refusal was logged: its properties, its buffered calls; cleared once one is taken.
        bool propertiesRefused = false;
        bool bufferRefused = false;
        std::uint64_t userId = 0;
        double inactiveSince = 0;
        std::size_t buffered = 0;  // what the room's buffer holds of its calls
        std::string nickName;
        Properties properties;
    };
    // A seat with its connection: one who hears what is relayed in the room. It holds what a
    // delivery reads of the connection, so that relaying to a room reads its members' entries
    // and their links, not the connections' records as well.
    struct Member {
        std::int32_t actor = 0;
        PeerLink* link = nullptr;  // a seat leaves before its connection goes
        double latency = 0;        // the connection's, kept in step by SetLatency
    };
    // The owner of an instantiated object's view.
    struct ObjectView {
        std::int32_t viewId = 0;
        std::int32_t owner = 0;
    };
    struct Buffered {
        std::int32_t sender = 0;
        std::vector<std::int32_t> viewIds;  // the call's view, or every view of an instantiation
        bool instantiation = false;
        wire::SharedBytes bytes;
        std::size_t held = 0;  // what it counts against the caps
    };
    // Its seats, members and object views are sorted vectors, so that relaying a message
    // reads a few neighbouring cache lines rather than the nodes of a tree.
    struct Room {
        std::vector<Member> members;  // the active seats, by actor number; the first is the master client
        std::vector<ObjectView> objectViews;  // by view id
        std::vector<Actor> actors;  // every seat, by actor number
        RoomOptions options;
        std::int32_t nextActor = 1;
        std::uint64_t serial = 0;  // creation order
        std::string version;
        std::string name;
        std::vector<Buffered> buffer;
        std::size_t bufferedBytes = 0;
    };
    // What taking in a frame from the connection reads comes first, in the record's first
    // cache line.
    struct alignas(64) Peer {
        std::shared_ptr<PeerLink> link;
        double latency = 0;
        double lastArrival = 0;
        Room* room = nullptr;
        std::int32_t actor = 0;
        bool greeted = false;
        bool inLobby = false;
        std::uint64_t userId = 0;
        std::string version;
        std::string nickName;
    };
    // An inactive seat in the indexes of kept seats: a time (when it was left, or when it
    // ends), its room's serial and its actor number.
    using SeatKey = std::tuple<double, std::uint64_t, std::int32_t>;
    struct Arrival {
        double due;
        std::uint64_t sequence;
        std::uint32_t peer;
        bool closed;  // the client closed the link
        wire::Bytes bytes;
        bool operator>(const Arrival& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };

    void Arrive(std::uint32_t peer, bool closed, wire::Bytes bytes);
    void CloseUngreeted();
    void Pump();
    // One frame that has arrived (or the client's close), handled at its time.
    void Take(std::uint32_t peerId, Peer& peer, bool closed, const wire::Bytes& bytes, double due);
    void Handle(std::uint32_t peerId, Peer& peer, wire::Message message);
    void Greet(std::uint32_t peerId, Peer& peer, const wire::Hello& hello);

    void CreateRoom(std::uint32_t peerId, Peer& peer, const wire::CreateRoomRequest& request);
    void JoinRoom(std::uint32_t peerId, Peer& peer, const std::string& name, const Properties& properties);
    void JoinRandom(std::uint32_t peerId, Peer& peer, const Properties& properties);
    // rejoin: the actor number of the inactive seat taken back, else 0 for a new seat.
    void Seat(std::uint32_t peerId, Peer& peer, Room& room, bool created, std::int32_t rejoin,
              const Properties& properties);
    void LeaveRoom(Peer& peer, bool becomeInactive);
    void RemoveActor(Room& room, std::int32_t actor, bool keepSeat);
    void RemoveRoomIfEmpty(Room& room);
    void KeepSeat(Room& room, Actor& actor);
    void ForgetSeat(const Room& room, const Actor& actor);
    // Gives up the inactive seats that are due, and the oldest beyond the cap.
    void ExpireInactive();
    void GiveUpSeat(SeatKey seat, const std::string& why);

    void SetProperties(Peer& peer, wire::SetPropertiesRequest request);
    void SetRoomFlags(Peer& peer, const wire::SetRoomFlagsRequest& request);
    void Relay(Peer& peer, const wire::RpcRequest& request);
    void Instantiate(Peer& peer, const wire::InstantiateRequest& request);
    void DestroyObject(Peer& peer, std::int32_t viewId);
    void RemoveBuffered(Peer& peer, std::int32_t viewId);
    void Stream(Peer& peer, wire::StreamRequest request);

    void Disconnect(std::uint32_t peerId, std::optional<DisconnectCause> tellCause, const std::string& why = {});
    void DropForProtocol(std::uint32_t peerId, const std::string& why);
    // The lobby's list: the visible rooms of one game version, in creation order.
    std::vector<RoomInfo> ListFor(std::optional<std::string> version, bool visibleOnly) const;

    static Actor* FindActor(Room& room, std::int32_t number);
    Room* FindRoom(std::uint64_t serial) const;
    static bool Full(const Room& room);
    // Why a player may not hold these properties; none when it may.
    static std::optional<std::string> Oversized(const Properties& properties);
    static const Member* FindMember(const Room& room, std::int32_t actor);
    static const ObjectView* FindObjectView(const Room& room, std::int32_t viewId);
    Room* FindRoom(const std::string& version, const std::string& name) const;
    Peer* FindPeer(std::uint32_t id);
    void ErasePeer(std::uint32_t id);
    void LeaveLobby(std::uint32_t peerId, Peer& peer);
    std::int32_t MasterOf(const Room& room) const;
    std::int32_t ViewOwner(const Room& room, std::int32_t viewId) const;
    bool AddToBuffer(Room& room, Buffered entry);
    // Why the room may not keep that entry from that sender; none when it may.
    std::optional<std::string> RefusedFromBuffer(const Room& room, const Actor& sender, const Buffered& entry) const;
    template <class Pred>
    void EraseBuffered(Room& room, Pred&& pred);
    // The message encoded once, to be shared by every recipient; none (and a log line) when
    // it cannot be encoded.
    wire::SharedBytes Encoded(const wire::Message& message);
    void Send(Peer& peer, const wire::Message& message);
    void SendBytes(Peer& peer, const wire::SharedBytes& bytes);
    void SendBytes(const Member& member, const wire::SharedBytes& bytes);
    void SendBytes(PeerLink& link, double latency, const wire::SharedBytes& bytes);
    // To every active player of the room but the one given (0: to all).
    void Broadcast(Room& room, const wire::SharedBytes& bytes, std::int32_t except);
    void SendRoomLists();
    void Fail(Peer& peer, wire::RoomOperation operation, std::int32_t code, std::string message);
    std::optional<std::uint64_t> RandomNumber();

    std::shared_ptr<double> clock_;
    double current_ = 0;  // the time of the frame being handled
    std::uint32_t nextPeer_ = 1;
    std::uint64_t nextSequence_ = 0;
    // The connections' records. Numbers are never used twice (the logs and the TCP server
    // name connections by them), records are: the table is as large as the most connections
    // open at once, and the records of connections opened together lie side by side, so that
    // taking in a frame reads its record, not a hash table's scattered nodes.
    std::deque<Peer> peers_;  // a record never moves: references to it hold while others come
    std::vector<std::uint32_t> freePeers_;  // places of records free for the next connection
    // From connection firstPeer_ on: its record's place + 1, 0 once gone. The oldest open
    // connection holds the numbers after it, four bytes each.
    std::deque<std::uint32_t> peerAt_;
    std::uint32_t firstPeer_ = 1;
    std::size_t connectionCount_ = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> users_;  // greeted connections by user id
    Options options_;
    std::vector<std::unique_ptr<Room>> rooms_;  // in creation order (by serial): the lobby's and join random's order
    std::map<std::pair<std::string, std::string>, Room*> roomsByName_;  // by game version, then name
    std::vector<std::uint32_t> lobby_;  // the connections in the lobby, by number
    std::uint64_t nextRoomSerial_ = 1;
    std::size_t bufferedBytes_ = 0;  // what every room's buffer holds
    // The inactive seats that end, by their end; and every inactive seat, by when it was left.
    // Each seat is in them exactly while it is inactive, so that neither grows with the leaves
    // and returns of one player.
    std::set<SeatKey> seatsByEnd_;
    std::set<SeatKey> seatsByLeave_;
    // Connections by the time their Hello is due, in the order they opened.
    std::deque<std::pair<double, std::uint32_t>> helloDue_;
    std::vector<Arrival> arrivals_;  // a min-heap by due time, then sequence
    int userLimit_ = 0;
    bool pumping_ = false;
    bool listsDirty_ = false;
    LogRecord logs_;
};

}
