/*
 * Runs rooms for many connections on a clock that Advance moves forward. A link's frames come in
 * at Arrive, wait in a heap until they are due and pass through Take to Handle, which accepts
 * nothing before a Hello. The handlers change the room and send encoded frames back over the
 * peers' links. Seats, members, object views and lobby entries are kept sorted, because the
 * lookups search them by halves. A change to what a lobby shows just marks the lists dirty, and
 * they go out at the end of the round.
 */
#include "engine/net/RoomServer.h"

#include "engine/net/Wire.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <openssl/rand.h>

namespace engine::net {

using namespace wire;

namespace {
// Slack for times that are sums of doubles: a clock that adds 0.1 eight times stops just short of
// 0.8, yet a frame due at 0.8 is still handled then.
constexpr double kTimeEpsilon = 1e-9;

// The join answer of a room with every seat taken, each with the longest nick name and the
// most properties, and with the longest name: the caps keep it within one message.
constexpr std::size_t kLongestNameOnWire = 2 + RoomServer::kMaxNameBytes;
constexpr std::size_t kLongestRecord = 5 + kLongestNameOnWire + 1 + RoomServer::kMaxPropertyBytes;
constexpr std::size_t kLongestJoinAnswer =
    1 + kLongestNameOnWire + 16 + 5 + 1 + 3 + RoomServer::kMaxSeats * kLongestRecord;
// Raising the cap on seats, names or properties past what one message can carry stops the build
// here, rather than showing up when someone joins a large room.
static_assert(kLongestJoinAnswer <= kMaxMessageBytes);
// A room's entry in a lobby list takes at most this beside its name.
constexpr std::size_t kListEntryBytes = 2 + 3 + 3 + 2;

// Where key is, or would go, in entries kept sorted by that field.
template <class Entries, class Entry = typename Entries::value_type>
auto SortedPosition(Entries& entries, std::int32_t key, std::int32_t Entry::*field) {
    // Finds the first entry whose field is not below key, so a caller that needs an exact hit must
    // compare: among 1, 3 and 5, a search for 2 gives the entry with 3, and a search for 6 gives
    // the end.
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [field](const Entry& e, std::int32_t k) { return e.*field < k; });
}
}

// Removes the entries that pred picks and gives their held bytes back to three totals: the room's,
// the server's and the sender's. Entries must not leave a buffer by another way, or the caps would
// go on counting them. A sender without a seat has no total left to correct.
template <class Pred>
void RoomServer::EraseBuffered(Room& room, Pred&& pred) {
    std::erase_if(room.buffer, [&](const Buffered& b) {
        if (!pred(b)) return false;
        room.bufferedBytes -= b.held;
        bufferedBytes_ -= b.held;
        if (Actor* sender = FindActor(room, b.sender)) sender->buffered -= b.held;
        return true;
    });
}

RoomServer::RoomServer() : RoomServer(Options{}) {}

RoomServer::RoomServer(const Options& options) : clock_(std::make_shared<double>(0.0)), options_(options) {}

RoomServer::~RoomServer() {
    // peerAt_ holds a connection's slot plus one, and 0 once the connection has ended.
    for (std::uint32_t at : peerAt_)
        if (at) peers_[at - 1].link->CloseFromServer();
}

std::shared_ptr<Transport> RoomServer::Open() {
    // The link is told nextPeer_ before Attach uses up that same number, so no other peer may be
    // attached between these two lines.
    auto link = std::make_shared<InProcessLink>(*this, nextPeer_, clock_);
    Attach(link);
    return link;
}

// Ids count up while slots are recycled through freePeers_, so an old id finds no peer instead of
// the slot's next user. One entry goes into peerAt_ for each id handed out, since FindPeer takes
// id - firstPeer_ as the index.
std::uint32_t RoomServer::Attach(std::shared_ptr<PeerLink> link) {
    const std::uint32_t id = nextPeer_++;
    std::uint32_t at = 0;
    if (freePeers_.empty()) {
        at = static_cast<std::uint32_t>(peers_.size());
        peers_.emplace_back();
    } else {
        at = freePeers_.back();
        freePeers_.pop_back();
    }
    Peer& peer = peers_[at];
    peer.link = std::move(link);
    peer.lastArrival = *clock_;
    peerAt_.push_back(at + 1);
    ++connectionCount_;
    // The timeout is the same for each connection and Advance does not turn the clock back, so
    // adding at the end keeps the deadlines sorted and CloseUngreeted can stop at the first one
    // not yet due.
    helloDue_.emplace_back(*clock_ + kHelloTimeout, id);
    return id;
}

void RoomServer::Advance(double seconds) {
    // A step of zero or less leaves the clock alone, but the rest still runs, so Advance(0)
    // handles whatever is due.
    if (seconds > 0) *clock_ += seconds;
    current_ = *clock_;
    // Seats that end by the new time are given up before the frames of this step are handled.
    ExpireInactive();
    CloseUngreeted();
    Pump();
}

// A connection that never says Hello would hold its socket for ever.
void RoomServer::CloseUngreeted() {
    while (!helloDue_.empty() && helloDue_.front().first <= current_ + kTimeEpsilon) {
        const std::uint32_t id = helloDue_.front().second;
        // The entry can go for good even if a frame is still on its way: handling that frame
        // either greets the peer or ends the connection.
        helloDue_.pop_front();
        const Peer* peer = FindPeer(id);
        if (!peer || peer->greeted) continue;
        // Frames already on their way (a latency) still count.
        if (std::any_of(arrivals_.begin(), arrivals_.end(), [&](const Arrival& a) { return a.peer == id; })) continue;
        DropForProtocol(id, "no Hello within " + std::to_string(static_cast<int>(kHelloTimeout)) + " s");
    }
}

void RoomServer::SetLatency(std::uint64_t userId, double seconds) {
    auto user = users_.find(userId);
    if (user == users_.end()) return;
    Peer* found = FindPeer(user->second);
    if (!found) return;
    Peer& peer = *found;
    // A negative latency becomes 0, so that no frame is due before the moment it was sent.
    peer.latency = std::max(0.0, seconds);
    // Broadcasts read the copy of the latency in the member entry, so it has to change along with
    // the peer's.
    if (peer.room)
        if (auto m = SortedPosition(peer.room->members, peer.actor, &Member::actor); m != peer.room->members.end())
            m->latency = peer.latency;
}

bool RoomServer::Drop(std::uint64_t userId, DisconnectCause cause) {
    auto user = users_.find(userId);
    if (user == users_.end()) return false;
    // No Pump follows here, so the time is brought up to the clock and changed lists are sent from
    // this method.
    current_ = *clock_;
    Disconnect(user->second, cause);
    SendRoomLists();
    return true;
}

// The identity that lets a client take back its inactive seat is its only credential, so
// it comes from a cryptographic source: no client can guess another's.
std::optional<std::uint64_t> RoomServer::RandomNumber() {
    std::uint64_t value = 0;
    // RAND_bytes returns 1 on success. No weaker number takes its place on failure; the caller
    // decides. Greet refuses the connection, while CreateRoom goes on with a serial, since a
    // room's name is no credential.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
        logs_.Add(LogLevel::Error, "room server: the random source failed");
        return std::nullopt;
    }
    return value;
}

// Takes in the rooms of all versions, hidden ones too, and is not cut to one message: ListFor
// applies that limit to lobby lists alone.
std::vector<RoomInfo> RoomServer::Rooms() const { return ListFor(std::nullopt, false); }

// A lobby's list holds the rooms that fit in one message, the oldest first: many rooms leave
// the newest out of it rather than leave the lobby without a list.
std::vector<RoomInfo> RoomServer::ListFor(std::optional<std::string> version, bool visibleOnly) const {
    std::vector<RoomInfo> list;
    std::size_t bytes = 1 + 3;  // the kind and the count
    for (const auto& room : rooms_) {
        if ((version && room->version != *version) || (visibleOnly && !room->options.isVisible)) continue;
        // An upper bound on the encoded size: a first room with a 6-byte name brings it to 4 + 6 +
        // 10 = 20.
        bytes += room->name.size() + kListEntryBytes;
        // Stops at the first room that does not fit, even if a later one with a shorter name
        // would, so the list is an unbroken run of the oldest visible rooms.
        if (visibleOnly && (bytes > kMaxMessageBytes || list.size() == kMaxListLength)) break;
        // The player count includes seats kept inactive, in line with what Full counts.
        list.push_back({room->name, static_cast<int>(room->actors.size()), room->options.maxPlayers,
                        room->options.isOpen, room->options.isVisible});
    }
    return list;
}

// ---- arrival and dispatch ----

void RoomServer::Arrive(std::uint32_t peerId, bool closed, wire::Bytes bytes) {
    Peer* found = FindPeer(peerId);
    // A frame for a connection that has already ended is discarded.
    if (!found) return;
    Peer& peer = *found;
    // A peer's frames keep their order even when its latency is lowered meanwhile.
    peer.lastArrival = std::max(peer.lastArrival, *clock_ + peer.latency);
    // Between rounds every queued frame is due later than now, so a frame due now comes
    // first and is handled at once, without a trip through the queue.
    if (!pumping_ && peer.lastArrival <= *clock_ + kTimeEpsilon) {
        // Set while the frame is handled, so that a link which calls back into Arrive during a
        // send has its frame queued and not handled in the middle of this one.
        pumping_ = true;
        Take(peerId, peer, closed, bytes, peer.lastArrival);
        pumping_ = false;
        return Pump();  // what handling it queued for now
    }
    // A heap keeps no order among frames due at the same time; the growing sequence number tells
    // them apart.
    arrivals_.push_back({peer.lastArrival, nextSequence_++, peerId, closed, std::move(bytes)});
    // std::greater turns the standard heap around, so the smallest arrival is at the front, where
    // Pump looks for it.
    std::push_heap(arrivals_.begin(), arrivals_.end(), std::greater<>());
    Pump();
}

// Handles the due frames one by one, then sends the changed lists. A nested call returns at once,
// and the outer loop, which looks at the front anew each time, picks up what was queued meanwhile
// if it is due.
void RoomServer::Pump() {
    if (pumping_) return;
    pumping_ = true;
    while (!arrivals_.empty() && arrivals_.front().due <= *clock_ + kTimeEpsilon) {
        // A heap over a vector, so that the frame's bytes move out rather than copy.
        std::pop_heap(arrivals_.begin(), arrivals_.end(), std::greater<>());
        Arrival arrival = std::move(arrivals_.back());
        arrivals_.pop_back();
        // Looked up for each frame, since an earlier one may have ended the connection; the frames
        // left over from it are then dropped.
        if (Peer* peer = FindPeer(arrival.peer)) Take(arrival.peer, *peer, arrival.closed, arrival.bytes, arrival.due);
    }
    current_ = *clock_;
    // Sent after the loop, so ten rooms made in one round cost a lobby member one list and not
    // ten.
    SendRoomLists();
    pumping_ = false;
}

void RoomServer::Take(std::uint32_t peerId, Peer& peer, bool closed, const wire::Bytes& bytes, double due) {
    // A frame due at 4.9 while current_ is 5.0 leaves it at 5.0: a late frame does not set the
    // handlers' time back.
    current_ = std::max(current_, due);
    // A closing travels through the same queue as the frames, so what the client sent before it is
    // handled first.
    if (closed) return Disconnect(peerId, std::nullopt);
    DecodeResult decoded = Decode(bytes);
    if (!decoded.message) return DropForProtocol(peerId, "a malformed message (" + decoded.error + ")");
    if (!IsToServer(*decoded.message))
        return DropForProtocol(peerId, std::string("a ") + KindName(decoded.message->index()) + " is not a client's message");
    // Nothing may use peer after this call, as handling the message can disconnect it and reset
    // its slot.
    Handle(peerId, peer, std::move(*decoded.message));
}

void RoomServer::DropForProtocol(std::uint32_t peerId, const std::string& why) {
    Disconnect(peerId, DisconnectCause::ProtocolError, why);
}

void RoomServer::Handle(std::uint32_t peerId, Peer& peer, Message message) {
    // Until a Hello is accepted no other message gets through, so the branches below can count on
    // the peer having a user id, a version and a nick name.
    if (!peer.greeted) {
        if (auto* hello = std::get_if<Hello>(&message)) return Greet(peerId, peer, *hello);
        return DropForProtocol(peerId, "the first message was not a Hello");
    }
    std::visit(
        [&](auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Hello>) {
                DropForProtocol(peerId, "a second Hello");
            } else if constexpr (std::is_same_v<M, JoinLobbyRequest>) {
                // A peer is in a room or in the lobby, not in both: the request is ignored from
                // inside a room, and Seat takes the peer out of the lobby.
                if (peer.room) return;
                // Inserted in id order, which the binary search in LeaveLobby needs. Asking again
                // adds no second entry but does send the list again.
                if (!peer.inLobby) lobby_.insert(std::lower_bound(lobby_.begin(), lobby_.end(), peerId), peerId);
                peer.inLobby = true;
                Send(peer, LobbyJoined{});
                Send(peer, RoomListUpdate{ListFor(peer.version, true)});
            } else if constexpr (std::is_same_v<M, CreateRoomRequest>) {
                CreateRoom(peerId, peer, m);
            } else if constexpr (std::is_same_v<M, JoinRoomRequest>) {
                JoinRoom(peerId, peer, m.name, m.properties);
            } else if constexpr (std::is_same_v<M, JoinRandomRequest>) {
                JoinRandom(peerId, peer, m.properties);
            } else if constexpr (std::is_same_v<M, LeaveRoomRequest>) {
                LeaveRoom(peer, m.becomeInactive);
                // Sent even if the peer was in no room, so the request is answered either way.
                Send(peer, RoomLeft{});
            } else if constexpr (std::is_same_v<M, SetPropertiesRequest>) {
                SetProperties(peer, std::move(m));
            } else if constexpr (std::is_same_v<M, SetRoomFlagsRequest>) {
                SetRoomFlags(peer, m);
            } else if constexpr (std::is_same_v<M, RpcRequest>) {
                Relay(peer, m);
            } else if constexpr (std::is_same_v<M, InstantiateRequest>) {
                Instantiate(peer, m);
            } else if constexpr (std::is_same_v<M, DestroyRequest>) {
                DestroyObject(peer, m.viewId);
            } else if constexpr (std::is_same_v<M, RemoveBufferedRequest>) {
                RemoveBuffered(peer, m.viewId);
            } else if constexpr (std::is_same_v<M, StreamRequest>) {
                Stream(peer, std::move(m));
            } else if constexpr (std::is_same_v<M, PingRequest>) {
                // The client's time goes back unchanged beside the server's, so the client can
                // measure the round trip.
                Send(peer, Pong{m.clientTime, current_});
            } else if constexpr (std::is_same_v<M, NickNameRequest>) {
                // An overlong name is refused whole and the connection goes on, whereas in a Hello
                // it ends the connection. The size of the join answer is worked out from this cap.
                if (m.nickName.size() > kMaxNameBytes) {
                    logs_.Add(LogLevel::Warning, "room server: connection " + std::to_string(peerId) +
                                                     " may not take a nick name of " + std::to_string(m.nickName.size()) +
                                                     " bytes: the most is " + std::to_string(kMaxNameBytes));
                    return;
                }
                // The name is kept twice: with the peer for the next room it enters, and with the
                // actor for players who join this room later.
                peer.nickName = m.nickName;
                if (peer.room) {
                    if (Actor* actor = FindActor(*peer.room, peer.actor)) actor->nickName = m.nickName;
                    Broadcast(*peer.room, Encoded(NickNameChanged{peer.actor, m.nickName}), peer.actor);
                }
            } else if constexpr (std::is_same_v<M, DisconnectRequest>) {
                Disconnect(peerId, std::nullopt);
            }
        },
        message);
}

void RoomServer::Greet(std::uint32_t peerId, Peer& peer, const Hello& hello) {
    if (hello.gameVersion.size() > kMaxNameBytes || hello.nickName.size() > kMaxNameBytes)
        return DropForProtocol(peerId, "a Hello whose game version or nick name is longer than " +
                                           std::to_string(kMaxNameBytes) + " bytes");
    // A limit of 0 or less means no limit. Connections that have not been greeted are not in
    // users_ and do not count; with a limit of 20, the 21st user is refused.
    if (userLimit_ > 0 && static_cast<int>(users_.size()) >= userLimit_) {
        logs_.Add(LogLevel::Info, "room server: refused connection " + std::to_string(peerId) + ": the limit of " +
                                      std::to_string(userLimit_) + " users is reached");
        Send(peer, Refused{DisconnectCause::MaxUsersReached});
        // Refused has already told the client the cause, so no Dropped is sent as well.
        Disconnect(peerId, std::nullopt);
        return;
    }
    // A known identity is taken back only while no live connection holds it.
    std::uint64_t userId = hello.userId;
    // An id of 0 asks for a new identity, and an id in use gets one too, so two live connections
    // do not share a user id. The loop also draws again should a number come out as 0 or taken.
    while (userId == 0 || users_.count(userId)) {
        std::optional<std::uint64_t> fresh = RandomNumber();
        if (!fresh) {
            Send(peer, Refused{DisconnectCause::DisconnectByServer});
            Disconnect(peerId, std::nullopt);
            return;
        }
        userId = *fresh;
    }
    // The entry in users_ and the greeted flag are set together, because Disconnect erases the
    // entry of greeted peers alone; a refused peer has none to erase.
    users_[userId] = peerId;
    peer.greeted = true;
    peer.userId = userId;
    peer.version = hello.gameVersion;
    peer.nickName = hello.nickName;
    // The id sent here differs from the one in the Hello if that was 0 or in use.
    Send(peer, Welcome{userId, hello.clientTime, current_});
}

// ---- rooms ----

void RoomServer::Fail(Peer& peer, RoomOperation operation, std::int32_t code, std::string message) {
    Send(peer, OperationFailed{operation, code, std::move(message)});
}

void RoomServer::CreateRoom(std::uint32_t peerId, Peer& peer, const CreateRoomRequest& request) {
    if (peer.room) return Fail(peer, RoomOperation::Create, ErrorCode::InvalidOperation, "already in a room");
    std::string name = request.name;
    if (name.empty()) {
        // Draws a number below one billion, giving a name such as room-123456789, and draws again
        // while a room of the same game version has that name.
        do name = "room-" + std::to_string(RandomNumber().value_or(nextRoomSerial_) % 1000000000u);
        while (FindRoom(peer.version, name));
    }
    if (name.size() > kMaxNameBytes)
        return Fail(peer, RoomOperation::Create, ErrorCode::InvalidOperation,
                    "a room name of " + std::to_string(name.size()) + " bytes: the most is " + std::to_string(kMaxNameBytes));
    // Names are unique within a game version; two versions can each have a room of the same name.
    if (FindRoom(peer.version, name))
        return Fail(peer, RoomOperation::Create, ErrorCode::GameIdAlreadyExists, "a room named " + name + " exists");
    // Checked before the room is made: if Seat were the first to refuse the properties, a room
    // with nobody in it would stay behind.
    if (std::optional<std::string> why = Oversized(request.properties))
        return Fail(peer, RoomOperation::Create, ErrorCode::InvalidOperation, *why);
    auto room = std::make_unique<Room>();
    // Serials grow and new rooms go last, so rooms_ stays sorted by serial. FindRoom searches it
    // by halves, and lists and random joins go from the oldest room on.
    room->serial = nextRoomSerial_++;
    room->version = peer.version;
    room->name = name;
    room->options = request.options;
    // The name index and the seated peers keep plain pointers to the room, which hold because the
    // room lives behind a unique_ptr and stays put when rooms_ moves its elements.
    Room& made = *room;
    roomsByName_[{made.version, made.name}] = &made;
    rooms_.push_back(std::move(room));
    Seat(peerId, peer, made, true, 0, request.properties);
}

void RoomServer::JoinRoom(std::uint32_t peerId, Peer& peer, const std::string& name, const Properties& properties) {
    const RoomOperation operation = RoomOperation::Join;
    if (peer.room) return Fail(peer, operation, ErrorCode::InvalidOperation, "already in a room");
    // A room of another game version is not found, and the client gets the same answer as for a
    // name that does not exist.
    Room* found = FindRoom(peer.version, name);
    if (!found) return Fail(peer, operation, ErrorCode::GameDoesNotExist, "no room named " + name);
    Room& room = *found;
    // A seat kept inactive is taken back with its actor number, even in a full or closed room.
    for (const Actor& actor : room.actors)
        if (actor.userId == peer.userId && actor.inactive) return Seat(peerId, peer, room, false, actor.number, properties);
    // Tested before fullness, so a room that is both closed and full answers GameClosed.
    if (!room.options.isOpen) return Fail(peer, operation, ErrorCode::GameClosed, "the room " + name + " is closed");
    if (Full(room)) return Fail(peer, operation, ErrorCode::GameFull, "the room " + name + " is full");
    Seat(peerId, peer, room, false, 0, properties);
}

void RoomServer::JoinRandom(std::uint32_t peerId, Peer& peer, const Properties& properties) {
    if (peer.room) return Fail(peer, RoomOperation::JoinRandom, ErrorCode::InvalidOperation, "already in a room");
    // The oldest room that is open, visible and not full is taken, so older rooms fill up first. A
    // hidden room can be entered by its name alone.
    for (const auto& room : rooms_) {
        if (room->version != peer.version || !room->options.isOpen || !room->options.isVisible) continue;
        if (Full(*room)) continue;
        return Seat(peerId, peer, *room, false, 0, properties);
    }
    Fail(peer, RoomOperation::JoinRandom, ErrorCode::NoRandomMatchFound, "no open room has a free seat");
}

// Puts the peer into a new seat when rejoin is 0, or else into the inactive seat of that number.
// Both refusals come before the first change, so they leave the seats as they were. The newcomer
// hears of the room first, then gets its buffer, and the others are told last.
void RoomServer::Seat(std::uint32_t peerId, Peer& peer, Room& room, bool created, std::int32_t rejoin,
                      const Properties& properties) {
    const RoomOperation operation = created ? RoomOperation::Create : RoomOperation::Join;
    // On a rejoin the kept properties are the base and the new ones are written over them: a=1,
    // b=2 joined with b=3 gives a=1, b=3. The limits apply to the result, so a small request can
    // still be refused.
    Properties held = rejoin ? FindActor(room, rejoin)->properties : Properties{};
    for (const auto& [key, value] : properties) held[key] = value;
    if (std::optional<std::string> why = Oversized(held)) return Fail(peer, operation, ErrorCode::InvalidOperation, *why);
    std::int32_t number = rejoin;
    if (number == 0) {
        // A leaver's number is not handed out again, so a room with much coming and going can get
        // here with seats free.
        if (room.nextActor > kMaxActorNumber)
            return Fail(peer, operation, ErrorCode::GameFull, "the room has run out of actor numbers");
        // Numbers only grow, so a new seat goes last and the seats stay in order.
        number = room.nextActor++;
        room.actors.emplace_back().number = number;
    }
    Actor& actor = *FindActor(room, number);
    // A seat taken back must leave the expiry indexes, or ExpireInactive would later give it up
    // while its player is in the room.
    if (actor.inactive) ForgetSeat(room, actor);
    actor.userId = peer.userId;
    actor.nickName = peer.nickName;
    actor.inactive = false;
    // members lists the active seats with link and latency at hand, so a broadcast looks up no
    // peers. The link pointer does not own: Disconnect removes the member before the peer lets go
    // of its link. A rejoining actor 1 lands at the front again and so is master client again.
    room.members.insert(SortedPosition(room.members, number, &Member::actor), {number, peer.link.get(), peer.latency});
    actor.properties = std::move(held);
    peer.room = &room;
    peer.actor = number;
    LeaveLobby(peerId, peer);
    listsDirty_ = true;

    logs_.Add(LogLevel::Info, "room server: connection " + std::to_string(peerId) + " (" + peer.nickName + ") " +
                                  (created ? "created" : rejoin ? "rejoined" : "joined") + " room " + room.name +
                                  " as actor " + std::to_string(number));

    RoomJoined joined{room.name, room.options, number, created, {}};
    // The list includes the newcomer itself and the inactive seats.
    for (const Actor& a : room.actors) joined.players.push_back({a.number, a.nickName, a.inactive, a.properties});
    Send(peer, joined);
    // The newcomer gets the room's history in the order it happened.
    for (const Buffered& entry : room.buffer) SendBytes(peer, entry.bytes);
    Broadcast(room, Encoded(PlayerEntered{{number, actor.nickName, false, actor.properties}}), number);
}

void RoomServer::LeaveRoom(Peer& peer, bool becomeInactive) {
    if (!peer.room) return;
    Room& room = *peer.room;
    const std::int32_t actor = peer.actor;
    // The peer lets go of the room first, as the room may be destroyed below.
    peer.room = nullptr;
    peer.actor = 0;
    // The seat stays if the client asks for it and the room keeps seats at all: a playerTtl of 0
    // keeps none, a negative one sets no end.
    RemoveActor(room, actor, becomeInactive && room.options.playerTtl != 0);
    RemoveRoomIfEmpty(room);
    // Needed because the seat just kept may take the server over its cap. The room may be gone by
    // now, so nothing here may touch it.
    ExpireInactive();
}

// A leaver's buffered calls and objects go with it, also when it keeps its seat: the seat
// is a place to come back to, and a client that comes back builds its objects anew.
void RoomServer::RemoveActor(Room& room, std::int32_t number, bool keepSeat) {
    // Gathered before the views are erased, because calls that other players buffered on the
    // leaver's objects go too; a later newcomer would have no object to run them on.
    std::vector<std::int32_t> ownViews;  // in order, as the room keeps them
    for (const ObjectView& v : room.objectViews)
        if (v.owner == number) ownViews.push_back(v.viewId);
    std::erase_if(room.objectViews, [&](const ObjectView& v) { return v.owner == number; });
    EraseBuffered(room, [&](const Buffered& b) {
        return b.sender == number || std::any_of(b.viewIds.begin(), b.viewIds.end(), [&](std::int32_t v) {
                   return std::binary_search(ownViews.begin(), ownViews.end(), v);
               });
    });
    Actor* actor = FindActor(room, number);
    if (!actor) return;
    // From here MasterOf gives the next lowest active actor if the leaver was master client.
    std::erase_if(room.members, [&](const Member& m) { return m.actor == number; });
    if (keepSeat) {
        KeepSeat(room, *actor);
    } else {
        // An inactive seat comes here from GiveUpSeat. Its index entries go before the actor does,
        // since their keys are built from it.
        if (actor->inactive) ForgetSeat(room, *actor);
        room.actors.erase(room.actors.begin() + (actor - room.actors.data()));
    }
    listsDirty_ = true;
    // An actor whose seat is kept and later given up is announced twice, first with keepSeat true
    // and then with false.
    Broadcast(room, Encoded(PlayerLeft{number, keepSeat}), number);
}

// Destroys the room once its last seat is gone; an inactive seat keeps it alive. Callers must not
// use the reference afterwards. The index entry goes first, because its key is read from the room.
void RoomServer::RemoveRoomIfEmpty(Room& room) {
    if (!room.actors.empty()) return;
    roomsByName_.erase({room.version, room.name});
    std::erase_if(rooms_, [&](const std::unique_ptr<Room>& r) { return r.get() == &room; });
    listsDirty_ = true;
}

// Enters the seat in one index by the time it was left, for the cap, and in another by the time it
// ends. Left at 100 with a playerTtl of 60, it stands at 100 and at 160; with a negative playerTtl
// it has no end and gets the first entry alone.
void RoomServer::KeepSeat(Room& room, Actor& actor) {
    actor.inactive = true;
    actor.inactiveSince = current_;
    seatsByLeave_.emplace(current_, room.serial, actor.number);
    if (room.options.playerTtl >= 0) seatsByEnd_.emplace(current_ + room.options.playerTtl, room.serial, actor.number);
}

// Builds the same keys that KeepSeat inserted, so inactiveSince and playerTtl must not have
// changed since then. The end is the same sum of the same doubles and therefore matches exactly.
void RoomServer::ForgetSeat(const Room& room, const Actor& actor) {
    seatsByLeave_.erase({actor.inactiveSince, room.serial, actor.number});
    if (room.options.playerTtl >= 0)
        seatsByEnd_.erase({actor.inactiveSince + room.options.playerTtl, room.serial, actor.number});
}

// Inactive seats are ordered by the time they end (then by room and actor number), so that an
// advance looks only at the seats that are due; a seat kept for ever (or long) still counts
// against the cap, which gives up the seat left longest ago, and with it a room that no one
// else holds.
void RoomServer::ExpireInactive() {
    // GiveUpSeat takes the entry out of the indexes by way of RemoveActor and ForgetSeat, which is
    // what brings both loops to an end.
    while (!seatsByEnd_.empty() && std::get<0>(*seatsByEnd_.begin()) <= current_ + kTimeEpsilon)
        GiveUpSeat(*seatsByEnd_.begin(), {});
    // With a cap of 1000 and 1001 kept seats, the one left earliest goes, whether or not its time
    // has run out.
    while (seatsByLeave_.size() > options_.inactiveSeatsInAll)
        GiveUpSeat(*seatsByLeave_.begin(),
                   "the server keeps at most " + std::to_string(options_.inactiveSeatsInAll) + " inactive seats");
}

// The key is taken by value, because the set entry it comes from is erased during the call.
void RoomServer::GiveUpSeat(SeatKey seat, const std::string& why) {
    const auto [time, serial, number] = seat;
    // The room is sure to exist: the inactive seat is still among its actors, and a room with
    // actors is not removed.
    Room& room = *FindRoom(serial);
    if (!why.empty())
        logs_.Add(LogLevel::Warning, "room server: gave up the inactive seat of actor " + std::to_string(number) +
                                         " in room " + room.name + ": " + why);
    RemoveActor(room, number, false);
    RemoveRoomIfEmpty(room);
}

// Returns null when no seat has the number. The pointer reaches into room.actors and may go stale
// once a seat is added or erased.
RoomServer::Actor* RoomServer::FindActor(Room& room, std::int32_t number) {
    auto it = SortedPosition(room.actors, number, &Actor::number);
    return it != room.actors.end() && it->number == number ? &*it : nullptr;
}

const RoomServer::ObjectView* RoomServer::FindObjectView(const Room& room, std::int32_t viewId) {
    auto it = SortedPosition(room.objectViews, viewId, &ObjectView::viewId);
    return it != room.objectViews.end() && it->viewId == viewId ? &*it : nullptr;
}

RoomServer::Room* RoomServer::FindRoom(const std::string& version, const std::string& name) const {
    auto it = roomsByName_.find({version, name});
    return it != roomsByName_.end() ? it->second : nullptr;
}

RoomServer::Room* RoomServer::FindRoom(std::uint64_t serial) const {
    auto it = std::lower_bound(rooms_.begin(), rooms_.end(), serial,
                               [](const std::unique_ptr<Room>& r, std::uint64_t s) { return r->serial < s; });
    return it != rooms_.end() && (*it)->serial == serial ? it->get() : nullptr;
}

// Seats kept inactive count: a player who comes back finds its seat.
bool RoomServer::Full(const Room& room) {
    // A maxPlayers of 0 or less means the server's own limit and not a room without one.
    const int seats = room.options.maxPlayers > 0 ? room.options.maxPlayers : kMaxSeats;
    return static_cast<int>(room.actors.size()) >= seats;
}

// Returns the reason when either limit is passed, else nothing. Callers hand in the whole set that
// would be stored and not just the change, since the limits hold for the sum.
std::optional<std::string> RoomServer::Oversized(const Properties& properties) {
    const std::size_t bytes = wire::EncodedSize(properties);
    if (properties.size() <= kMaxPropertyKeys && bytes <= kMaxPropertyBytes) return std::nullopt;
    return "a player's properties would hold " + std::to_string(properties.size()) + " keys in " + std::to_string(bytes) +
           " bytes: the most is " + std::to_string(kMaxPropertyKeys) + " keys in " + std::to_string(kMaxPropertyBytes);
}

void RoomServer::LeaveLobby(std::uint32_t peerId, Peer& peer) {
    if (!peer.inLobby) return;
    peer.inLobby = false;
    auto it = std::lower_bound(lobby_.begin(), lobby_.end(), peerId);
    if (it != lobby_.end() && *it == peerId) lobby_.erase(it);
}

// Returns null for an inactive actor too, as members holds active seats alone; Relay then drops a
// call meant for that player.
const RoomServer::Member* RoomServer::FindMember(const Room& room, std::int32_t actor) {
    auto it = SortedPosition(room.members, actor, &Member::actor);
    return it != room.members.end() && it->actor == actor ? &*it : nullptr;
}

// The active seat with the lowest actor number.
std::int32_t RoomServer::MasterOf(const Room& room) const {
    // members is sorted by actor number, so the first entry is the lowest; 0 means that nobody is
    // active.
    return room.members.empty() ? 0 : room.members.front().actor;
}

std::int32_t RoomServer::ViewOwner(const Room& room, std::int32_t viewId) const {
    // Low ids belong to whoever is master client at the moment. Above them the recorded owner
    // counts, or without a record the actor whose number the id carries: if kViewIdsPerActor were
    // 1000, id 2005 would fall to actor 2.
    if (viewId < kViewIdsPerActor) return MasterOf(room);
    const ObjectView* view = FindObjectView(room, viewId);
    return view ? view->owner : viewId / kViewIdsPerActor;
}

// ---- properties, calls, objects, streams ----

void RoomServer::SetProperties(Peer& peer, SetPropertiesRequest request) {
    if (!peer.room) return;
    Room& room = *peer.room;
    Actor* actor = FindActor(room, request.actor);
    if (!actor) return;
    // Only the player itself, or the master client, writes a player's properties.
    if (request.actor != peer.actor && MasterOf(room) != peer.actor) {
        logs_.Add(LogLevel::Warning, "room server: actor " + std::to_string(peer.actor) +
                                         " may not set the properties of actor " + std::to_string(request.actor));
        return;
    }
    // The change is tried on a copy, so a refusal leaves the stored properties untouched and not
    // half changed.
    Properties held = actor->properties;
    for (const auto& [key, value] : request.properties) held[key] = value;
    if (std::optional<std::string> why = Oversized(held)) {
        // The flag stays set until a change is accepted, so a client that keeps trying gets one
        // log line for a run of refusals.
        if (!std::exchange(actor->propertiesRefused, true))
            logs_.Add(LogLevel::Warning, "room server: refused actor " + std::to_string(peer.actor) +
                                             "'s change to the properties of actor " + std::to_string(request.actor) +
                                             " in room " + room.name + ": " + *why);
        return;
    }
    actor->propertiesRefused = false;
    actor->properties = std::move(held);
    // Just the changed keys are sent, and the sender gets no echo.
    Broadcast(room, Encoded(PropertiesChanged{request.actor, std::move(request.properties)}), peer.actor);
}

// Closing or hiding a room decides for everyone in it: only the master client may.
void RoomServer::SetRoomFlags(Peer& peer, const SetRoomFlagsRequest& request) {
    if (!peer.room) return;
    Room& room = *peer.room;
    if (MasterOf(room) != peer.actor) {
        logs_.Add(LogLevel::Warning, "room server: actor " + std::to_string(peer.actor) + " of room " + room.name +
                                         " may not open, close, show or hide it: only the master client may");
        return;
    }
    // setOpen and setVisible tell which flags the request changes; the other keeps its value, and
    // the broadcast carries both as they now stand.
    if (request.setOpen) room.options.isOpen = request.isOpen;
    if (request.setVisible) room.options.isVisible = request.isVisible;
    listsDirty_ = true;
    Broadcast(room, Encoded(RoomFlagsChanged{room.options.isOpen, room.options.isVisible}), peer.actor);
}

// Keeps an entry for players who join later, if the caps allow it. On false, Relay still passes
// the call to those present, whereas Instantiate gives up, because latecomers would miss the
// object.
bool RoomServer::AddToBuffer(Room& room, Buffered entry) {
    Actor& sender = *FindActor(room, entry.sender);
    // Counts a fixed cost beside the bytes, so that many tiny calls weigh something too. The sum
    // is stored in the entry so that EraseBuffered takes off exactly what is added here.
    entry.held = entry.bytes->size() + kBufferedEntryBytes +
                 (entry.instantiation ? entry.viewIds.size() * kBufferedViewBytes : 0);
    if (std::optional<std::string> why = RefusedFromBuffer(room, sender, entry)) {
        if (!std::exchange(sender.bufferRefused, true))
            logs_.Add(LogLevel::Warning, "room server: " + *why + "; a call of actor " + std::to_string(sender.number) +
                                             " was not kept");
        return false;
    }
    sender.bufferRefused = false;
    // A copy of exactly its size: the encoding being relayed may have grown to twice that.
    entry.bytes = std::make_shared<const wire::Bytes>(*entry.bytes);
    sender.buffered += entry.held;
    room.bufferedBytes += entry.held;
    bufferedBytes_ += entry.held;
    room.buffer.push_back(std::move(entry));
    return true;
}

std::optional<std::string> RoomServer::RefusedFromBuffer(const Room& room, const Actor& sender, const Buffered& entry) const {
    if (room.buffer.size() >= kMaxBufferedPerRoom || room.bufferedBytes + entry.held > kMaxBufferedBytesPerRoom)
        return "the buffer of room " + room.name + " is full";
    const std::size_t held = sender.buffered + entry.held;
    if (held > kMaxBufferedBytesPerPlayer)
        return "the buffer of room " + room.name + " would hold " + std::to_string(held) +
               " bytes of one player's calls: the most is " + std::to_string(kMaxBufferedBytesPerPlayer);
    // The cap over all rooms binds players who would hold more than kBufferedShare. Below that
    // share a player's calls are kept even when the server is full, so the total can go past
    // bufferedBytesInAll.
    if (held > kBufferedShare && bufferedBytes_ + entry.held > options_.bufferedBytesInAll)
        return "the buffers of all rooms hold " + std::to_string(bufferedBytes_) + " bytes, the most the server keeps";
    return std::nullopt;
}

void RoomServer::Relay(Peer& peer, const RpcRequest& request) {
    if (!peer.room || request.viewId <= 0 || request.method.empty()) return;
    Room& room = *peer.room;
    // The sender is the one this connection is seated as; the time of sending cannot lie
    // in the server's future.
    const wire::SharedBytes e =
        Encoded(RpcEvent{peer.actor, request.viewId, request.method, request.args, std::min(request.sentTime, current_)});
    // Encoded has logged the failure; AddToBuffer reads the bytes and must not be given null.
    if (!e) return;
    // All and Others come to the same here: the sender is not sent its own call. The ViaServer
    // targets pass 0 as the exception, so the sender gets the call back along with the others.
    switch (request.target) {
    case RpcTarget::All:
    case RpcTarget::Others: Broadcast(room, e, peer.actor); break;
    case RpcTarget::MasterClient:
        // The sender may be the master client itself and then receives its own call.
        if (!room.members.empty()) SendBytes(room.members.front(), e);
        break;
    case RpcTarget::Player:
        if (const Member* target = FindMember(room, request.targetActor)) SendBytes(*target, e);
        break;
    case RpcTarget::AllBuffered:
    case RpcTarget::OthersBuffered:
        AddToBuffer(room, {peer.actor, {request.viewId}, false, e});
        Broadcast(room, e, peer.actor);
        break;
    case RpcTarget::AllViaServer: Broadcast(room, e, 0); break;
    case RpcTarget::AllBufferedViaServer:
        AddToBuffer(room, {peer.actor, {request.viewId}, false, e});
        Broadcast(room, e, 0);
        break;
    }
}

void RoomServer::Instantiate(Peer& peer, const InstantiateRequest& request) {
    if (!peer.room) return;
    Room& room = *peer.room;
    bool valid = !request.templateName.empty() && !request.viewIds.empty();
    // Catches an id listed twice in one request, which FindObjectView cannot see, as ids are
    // recorded only after all have passed. If kViewIdsPerActor were 1000, actor 2 could use 2001
    // to 2999.
    std::set<std::int32_t> seen;
    for (std::int32_t id : request.viewIds)
        valid = valid && id / kViewIdsPerActor == peer.actor && id % kViewIdsPerActor != 0 &&
                !FindObjectView(room, id) && seen.insert(id).second;
    if (!valid) {
        logs_.Add(LogLevel::Warning, "room server: actor " + std::to_string(peer.actor) + " sent an instantiation of " +
                                         request.templateName + " with view ids it does not own");
        return;
    }
    const wire::SharedBytes e = Encoded(InstantiateEvent{peer.actor, request.templateName, request.position, request.rotation,
                                                   request.viewIds, std::min(request.sentTime, current_)});
    // Buffered before ownership is recorded or anyone is told, so a refused object leaves no trace
    // in the room.
    if (!e || !AddToBuffer(room, {peer.actor, request.viewIds, true, e})) return;
    for (std::int32_t id : request.viewIds)
        room.objectViews.insert(SortedPosition(room.objectViews, id, &ObjectView::viewId), {id, peer.actor});
    Broadcast(room, e, peer.actor);
}

void RoomServer::DestroyObject(Peer& peer, std::int32_t viewId) {
    if (!peer.room) return;
    Room& room = *peer.room;
    const ObjectView* owner = FindObjectView(room, viewId);
    if (!owner) return;
    if (owner->owner != peer.actor && MasterOf(room) != peer.actor) {
        logs_.Add(LogLevel::Warning, "room server: actor " + std::to_string(peer.actor) +
                                         " may not destroy view " + std::to_string(viewId));
        return;
    }
    // The instantiation lists the views made together, and destroying one of them takes the whole
    // object: for views 2001 and 2002, a request for 2002 removes both and the event names 2001.
    auto made = std::find_if(room.buffer.begin(), room.buffer.end(), [&](const Buffered& b) {
        return b.instantiation && std::find(b.viewIds.begin(), b.viewIds.end(), viewId) != b.viewIds.end();
    });
    // Copied, because made points into the buffer that is about to be erased from.
    std::vector<std::int32_t> views = made != room.buffer.end() ? made->viewIds : std::vector<std::int32_t>{viewId};
    // Matches the instantiation as well as the calls on its views, so a newcomer does not see the
    // object built again.
    EraseBuffered(room, [&](const Buffered& b) {
        return std::any_of(b.viewIds.begin(), b.viewIds.end(),
                           [&](std::int32_t v) { return std::find(views.begin(), views.end(), v) != views.end(); });
    });
    std::erase_if(room.objectViews, [&](const ObjectView& v) {
        return std::find(views.begin(), views.end(), v.viewId) != views.end();
    });
    Broadcast(room, Encoded(DestroyEvent{views.front()}), peer.actor);
}

void RoomServer::RemoveBuffered(Peer& peer, std::int32_t viewId) {
    if (!peer.room) return;
    Room& room = *peer.room;
    if (ViewOwner(room, viewId) != peer.actor && MasterOf(room) != peer.actor) return;
    // Calls on the view go, whoever sent them, but its instantiation stays, so newcomers still get
    // the object.
    EraseBuffered(room, [&](const Buffered& b) {
        return !b.instantiation && !b.viewIds.empty() && b.viewIds.front() == viewId;
    });
}

void RoomServer::Stream(Peer& peer, StreamRequest request) {
    if (!peer.room) return;
    Room& room = *peer.room;
    // Values come from the view's owner alone; being master client gives no say over another
    // player's view here, unlike in DestroyObject. Nothing is buffered, so a newcomer waits for
    // the next update.
    if (ViewOwner(room, request.viewId) != peer.actor) return;
    Broadcast(room, Encoded(StreamEvent{peer.actor, request.viewId, std::move(request.values)}), peer.actor);
}

// ---- connections and sending ----

// One log line a connection's end: the drop's reason when the server ends it for one.
void RoomServer::Disconnect(std::uint32_t peerId, std::optional<DisconnectCause> tellCause, const std::string& why) {
    Peer* found = FindPeer(peerId);
    // A second call for the same connection ends here.
    if (!found) return;
    Peer& peer = *found;
    // Sent ahead of CloseFromServer, which still lets out what was queued before it.
    if (tellCause) Send(peer, Dropped{*tellCause});
    std::string line = "room server: connection " + std::to_string(peerId) + " ";
    line += why.empty() ? "closed" : "dropped: " + why;
    if (tellCause) line += " (cause " + std::to_string(static_cast<int>(*tellCause)) + ")";
    logs_.Add(why.empty() ? LogLevel::Info : LogLevel::Warning, std::move(line));
    if (peer.room) {
        Room& room = *peer.room;
        const std::int32_t actor = peer.actor;
        peer.room = nullptr;
        // A lost connection keeps the seat for the room's time to live, so that the client
        // can reconnect and rejoin as the same actor.
        RemoveActor(room, actor, room.options.playerTtl != 0);
        RemoveRoomIfEmpty(room);
        ExpireInactive();
    }
    if (peer.greeted) users_.erase(peer.userId);
    LeaveLobby(peerId, peer);
    peer.link->CloseFromServer();
    // Comes last, because it resets the slot that peer refers to.
    ErasePeer(peerId);
}

// Turns an id into a slot by position. With firstPeer_ 5 and peerAt_ holding 3, 0, 1, id 5 is in
// peers_[2], id 6 has ended and id 7 is in peers_[0]; ids below 5 or above 7 give null.
RoomServer::Peer* RoomServer::FindPeer(std::uint32_t id) {
    if (id < firstPeer_ || id - firstPeer_ >= peerAt_.size()) return nullptr;
    const std::uint32_t at = peerAt_[id - firstPeer_];
    return at ? &peers_[at - 1] : nullptr;
}

// The id must belong to a live connection, which Disconnect has checked by then.
void RoomServer::ErasePeer(std::uint32_t id) {
    std::uint32_t& at = peerAt_[id - firstPeer_];
    // Drops this share of the link and clears the room, names and flags, so the slot's next user
    // starts afresh.
    peers_[at - 1] = Peer{};
    freePeers_.push_back(at - 1);
    at = 0;
    --connectionCount_;
    // Ended ids are trimmed from the front alone, to keep id - firstPeer_ right for the rest; one
    // long-lived connection therefore holds the entries behind it in place.
    while (!peerAt_.empty() && peerAt_.front() == 0) {
        peerAt_.pop_front();
        ++firstPeer_;
    }
}

// Returns null, with the error logged, when a message cannot be encoded. Send and Broadcast skip a
// null, so nothing goes out in its place.
wire::SharedBytes RoomServer::Encoded(const Message& message) {
    EncodeResult e = Encode(message);
    if (!e.ok()) {
        logs_.Add(LogLevel::Error, "room server: cannot send " + e.error);
        return nullptr;
    }
    return std::make_shared<const wire::Bytes>(std::move(e.bytes));
}

void RoomServer::Send(Peer& peer, const Message& message) {
    if (wire::SharedBytes bytes = Encoded(message)) SendBytes(peer, bytes);
}

void RoomServer::SendBytes(Peer& peer, const wire::SharedBytes& bytes) { SendBytes(*peer.link, peer.latency, bytes); }

void RoomServer::SendBytes(const Member& member, const wire::SharedBytes& bytes) {
    SendBytes(*member.link, member.latency, bytes);
}

void RoomServer::SendBytes(PeerLink& link, double latency, const wire::SharedBytes& bytes) {
    // Arrive adds the latency on the way in and this adds it on the way out, so 0.1 s makes a
    // round trip of about 0.2 s. A link no longer open is passed over; its peer keeps its seat
    // until Disconnect runs.
    if (link.IsOpen()) link.Deliver(current_ + latency, bytes);
}

// One encoding for every recipient: each link holds the same bytes.
void RoomServer::Broadcast(Room& room, const wire::SharedBytes& bytes, std::int32_t except) {
    if (!bytes) return;
    for (const Member& member : room.members)
        if (member.actor != except) SendBytes(member, bytes);
}

void RoomServer::SendRoomLists() {
    if (!listsDirty_) return;
    // Cleared before sending, so a change made meanwhile marks the lists again and is not lost.
    listsDirty_ = false;
    // One list is built and encoded for each game version: 50 lobby peers on two versions take two
    // encodings.
    std::map<std::string, wire::SharedBytes> byVersion;
    for (std::uint32_t id : lobby_) {
        Peer* found = FindPeer(id);
        if (!found) continue;
        Peer& peer = *found;
        auto [it, made] = byVersion.try_emplace(peer.version);
        if (made) it->second = Encoded(RoomListUpdate{ListFor(peer.version, true)});
        // A failed encoding stays in the map as null, so it is tried and logged once and not again
        // for each peer of that version.
        if (it->second) SendBytes(peer, it->second);
    }
}

}
