/*
 * Runs one client's connection, room membership and network objects from the frame's Network
 * phase. Pull decodes what the transport received into inbox_, Service hands the entries in order
 * to Apply, and Apply changes the state and raises the game's callbacks; room messages go on to
 * ApplyRoomMessage and from there to calls_, views_ or ApplyStream. Requests from the game go out
 * through Send, while offline mode answers them locally with a one-player room. Failures found
 * locally are queued in inbox_ as Refused or Dropped, so they take the same path as a server's
 * answer. Callbacks may call back into the client, so state is set before they are raised.
 */
#include "engine/net/Client.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Stream.h"

#include <algorithm>

namespace engine::net {

using namespace wire;

namespace {
constexpr const char* kOfflineRoomName = "offline room";

}

Client::Client(Runtime& runtime)
    : runtime_(runtime), local_(std::make_shared<Player>()), views_(runtime), calls_(runtime, *this, views_) {
    local_->local_ = true;
    phaseHook_ = runtime.OnPhase(FramePhase::Network, [this] { OnNetworkPhase(); });
}

Client::~Client() {
    if (transport_) transport_->Close();
}

Client& Client::Current() { return Runtime::Current().Single<Client>(); }

// To every component of the runtime's scenes that implements Callbacks (what a find sees),
// in creation order over the list as the raise began: a component destroyed or deactivated
// by an earlier one is skipped.
template <class F>
void Client::Raise(F&& call) {
    Runtime::Scope scope(runtime_);
    runtime_.GetLifecycle()
        .Registry<Callbacks>(ComponentRegistry::Membership::Findable)
        .ForEach<Callbacks>([&](Callbacks& c) { call(c); });
}

// Service goes first: it stores the time that SendStreams reads, and the streams then reflect the
// messages applied in this frame.
void Client::OnNetworkPhase() {
    Service(runtime_.GetTime().unscaledTime());
    SendStreams();
}

// ---- connection ----

bool Client::Connect(const std::string& gameVersion) {
    if (offline_) {
        runtime_.Logs().Add(LogLevel::Warning, "net: cannot connect in offline mode; leave offline mode first");
        return false;
    }
    if (state_ != ClientState::Disconnected) return false;
    return StartConnect(gameVersion, false);
}

bool Client::ReconnectAndRejoin() {
    // LeaveLocally keeps lastRoom_, so the name survives a lost connection; it is empty until a
    // first room has been entered.
    if (offline_ || state_ != ClientState::Disconnected || lastRoom_.empty()) return false;
    return StartConnect(gameVersion_, true);
}

// Returns true even without a transport, as the failure then comes through inbox_. The state must
// be Connecting by then, because that is what makes Apply report OnConnectFailed before
// OnDisconnected.
bool Client::StartConnect(const std::string& gameVersion, bool rejoin) {
    gameVersion_ = gameVersion;
    rejoinOnConnect_ = rejoin;
    state_ = ClientState::Connecting;
    inbox_.clear();
    pendingLeaves_ = 0;
    std::shared_ptr<Transport> transport = connector_ ? connector_() : nullptr;
    if (!transport) {
        // Reported on the next frame, like an answer from a server.
        inbox_.push_back({Refused{DisconnectCause::ServerUnreachable}, LocalClock()});
        return true;
    }
    // A link may close while it is made (a server's refusal can arrive with its close at once):
    // it still hands out what it read, and its cause after it, on the next frame.
    SetClockSource(std::move(transport));
    // A negative value means no sample yet, so the first one on the new link is accepted however
    // slow it was.
    bestRoundTrip_ = -1;
    Send(Hello{gameVersion, local_->nickName_, userId_, LocalClock()});
    return true;
}

void Client::Disconnect() {
    if (offline_ || state_ == ClientState::Disconnected) return;
    // The request has to go out before the link closes. The state is Disconnected and the old
    // inbox empty before the Dropped entry is queued, so Apply merely raises OnDisconnected for it
    // in a later Service, while OnLeftRoom is raised at once.
    Send(DisconnectRequest{});
    if (transport_) transport_->Close();
    SetClockSource(nullptr);
    const bool hadRoom = room_ != nullptr;
    LeaveLocally();
    state_ = ClientState::Disconnected;
    inbox_.clear();
    if (hadRoom) Raise([](Callbacks& c) { c.OnLeftRoom(); });
    inbox_.push_back({Dropped{DisconnectCause::ClientDisconnect}, LocalClock()});
}

bool Client::SetOfflineMode(bool offline) {
    if (offline == offline_) return true;
    if (offline && state_ != ClientState::Disconnected) {
        runtime_.Logs().Add(LogLevel::Warning, "net: offline mode can only be switched on while disconnected");
        return false;
    }
    // A room that exists in offline mode has no server behind it, so it is left before the mode
    // ends.
    if (!offline && room_) {
        LeaveLocally();
        Raise([](Callbacks& c) { c.OnLeftRoom(); });
    }
    offline_ = offline;
    state_ = offline ? ClientState::Connected : ClientState::Disconnected;
    return true;
}

void Client::SetClockSource(std::shared_ptr<Transport> transport) {
    // The server time runs on without a jump when its clock source changes.
    const double now = ServerTime();
    transport_ = std::move(transport);
    clockOffset_ = now - LocalClock();
}

// True means that the encoded bytes were handed to an open transport, not that they arrived. A
// message that cannot be encoded is logged and leaves the link open.
bool Client::Send(const Message& message) {
    if (!transport_ || !transport_->IsOpen()) return false;
    EncodeResult encoded = Encode(message);
    if (!encoded.ok()) {
        runtime_.Logs().Add(LogLevel::Error, "net: not sent: " + encoded.error);
        return false;
    }
    transport_->Send(std::move(encoded.bytes));
    return true;
}

// ---- lobby and rooms ----

bool Client::JoinLobby() {
    // The state stays as it is until LobbyJoined arrives.
    if (offline_ || (state_ != ClientState::Connected && state_ != ClientState::InLobby)) return false;
    return Send(JoinLobbyRequest{});
}

bool Client::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (offline_) {
        if (room_) return false;
        MakeOfflineRoom(name.empty() ? kOfflineRoomName : name, options);
        Raise([](Callbacks& c) { c.OnCreatedRoom(); });
        Raise([](Callbacks& c) { c.OnJoinedRoom(); });
        return true;
    }
    if (state_ != ClientState::Connected && state_ != ClientState::InLobby) return false;
    RoomOptions checked = options;
    // A negative player limit becomes 0 and one above kMaxPlayersLimit becomes that limit; the
    // caller's options are left untouched.
    checked.maxPlayers = std::clamp(checked.maxPlayers, 0, kMaxPlayersLimit);
    if (!Send(CreateRoomRequest{name, checked, local_->properties_})) return false;
    // Joining makes further create and join requests return false until RoomJoined or
    // OperationFailed is applied. It is set after the send, so a failed send leaves the client
    // free to try again.
    state_ = ClientState::Joining;
    return true;
}

bool Client::JoinRoom(const std::string& name) {
    if (offline_) {
        if (room_) return false;
        MakeOfflineRoom(name, {});
        Raise([](Callbacks& c) { c.OnJoinedRoom(); });
        return true;
    }
    if (state_ != ClientState::Connected && state_ != ClientState::InLobby) return false;
    if (!Send(JoinRoomRequest{name, local_->properties_})) return false;
    state_ = ClientState::Joining;
    return true;
}

bool Client::JoinRandomRoom() {
    if (offline_) {
        if (room_) return false;
        MakeOfflineRoom(kOfflineRoomName, {});
        Raise([](Callbacks& c) { c.OnJoinedRoom(); });
        return true;
    }
    if (state_ != ClientState::Connected && state_ != ClientState::InLobby) return false;
    if (!Send(JoinRandomRequest{local_->properties_})) return false;
    state_ = ClientState::Joining;
    return true;
}

bool Client::LeaveRoom(bool becomeInactive) {
    if (!room_) return false;
    if (!offline_) {
        Send(LeaveRoomRequest{becomeInactive});
        // Counts leaves that the server has not yet confirmed with RoomLeft. While it is above
        // zero, Apply drops room messages, so late ones from the old room cannot touch the next.
        ++pendingLeaves_;
        state_ = ClientState::Connected;
        inLobby_ = false;
        if (autoJoinLobby) Send(JoinLobbyRequest{});
    } else {
        // Offline, leaving the local room leaves the client connected, ready for another.
        state_ = ClientState::Connected;
    }
    LeaveLocally();
    Raise([](Callbacks& c) { c.OnLeftRoom(); });
    return true;
}

void Client::LeaveLocally() {
    // The network objects go first, while the room and the local actor number are still set. The
    // local Player object itself is kept and reset, so pointers to it stay good from one room to
    // the next; actor number 0 means outside a room.
    views_.DestroyAll();
    room_.reset();
    local_->actorNumber_ = 0;
    local_->master_ = false;
    local_->inactive_ = false;
    master_ = 0;
}

void Client::MakeOfflineRoom(const std::string& name, const RoomOptions& options) {
    auto room = std::make_shared<Room>();
    room->name_ = name;
    room->options_ = options;
    room->offline_ = true;
    // The local player is the sole member, so UpdateMaster below makes it the master client and
    // the checks for master rights pass offline too.
    local_->actorNumber_ = 1;
    room->players_[1] = local_;
    room_ = room;
    lastRoom_ = name;
    state_ = ClientState::InRoom;
    UpdateMaster();
}

void Client::EnterRoom(const RoomJoined& joined) {
    auto room = std::make_shared<Room>();
    room->name_ = joined.name;
    room->options_ = joined.options;
    local_->actorNumber_ = joined.localActor;
    for (const PlayerRecord& record : joined.players) {
        // The local player's record fills the existing local_ object instead of a new one, so the
        // room's list and the client share one Player. Its properties are replaced by the server's
        // copy, not merged.
        if (record.actor == joined.localActor) {
            local_->properties_ = record.properties;
            local_->inactive_ = false;
            room->players_[record.actor] = local_;
            continue;
        }
        auto player = std::make_shared<Player>();
        player->actorNumber_ = record.actor;
        player->nickName_ = record.nickName;
        player->inactive_ = record.inactive;
        player->properties_ = record.properties;
        room->players_[record.actor] = player;
    }
    room_ = room;
    lastRoom_ = joined.name;
    state_ = ClientState::InRoom;
    inLobby_ = false;
    master_ = 0;
    // Needs room_ to be set already, since UpdateMaster returns at once without a room.
    UpdateMaster();
}

// The master client is the lowest actor number among the active players; every client
// derives it from the same ordered membership changes, so all agree without a message.
void Client::UpdateMaster() {
    if (!room_) return;
    int master = 0;
    // The first active entry wins, so players_ must iterate in ascending actor number. With 2
    // inactive and 3 and 5 active, 3 becomes master and the flag is cleared on the others; with
    // nobody active master_ ends up 0.
    for (auto& [n, p] : room_->players_) {
        const bool isMaster = master == 0 && !p->inactive_;
        if (isMaster) master = n;
        p->master_ = isMaster;
    }
    master_ = master;
}

std::shared_ptr<Player> Client::MutablePlayer(int actorNumber) const {
    if (!room_) return nullptr;
    auto it = room_->players_.find(actorNumber);
    return it == room_->players_.end() ? nullptr : it->second;
}

bool Client::CanWriteProperties(int actorNumber) const {
    // The room test is needed because LeaveLocally sets both master_ and the local actor number to
    // 0, which would compare equal.
    return actorNumber == local_->actorNumber_ || (room_ && master_ == local_->actorNumber_);
}

bool Client::SetLocalPlayerProperties(const Properties& properties) {
    if (!room_) {
        // Outside a room the properties wait for the next join.
        for (const auto& [key, value] : properties) local_->properties_[key] = value;
        return true;
    }
    return SetPlayerProperties(local_->actorNumber_, properties);
}

bool Client::SetPlayerProperties(int actorNumber, const Properties& properties) {
    std::shared_ptr<Player> player = MutablePlayer(actorNumber);
    if (!player) return false;
    if (!CanWriteProperties(actorNumber)) {
        runtime_.Logs().Add(LogLevel::Warning, "net: only the master client may set another player's properties");
        return false;
    }
    // Sending comes before the local change, so a failed send changes nothing and raises no
    // callback. The new values are then merged: keys that are not named keep their old value.
    if (!room_->offline_ && !Send(SetPropertiesRequest{actorNumber, properties})) return false;
    for (const auto& [key, value] : properties) player->properties_[key] = value;
    Raise([&](Callbacks& c) { c.OnPlayerPropertiesUpdate(player, properties); });
    return true;
}

bool Client::CanSetRoomFlags(const char* change) const {
    if (!room_) return false;
    if (IsMasterClient()) return true;
    runtime_.Logs().Add(LogLevel::Warning, std::string("net: only the master client may ") + change + " the room " +
                                               room_->name_);
    return false;
}

bool Client::SetRoomOpen(bool open) {
    if (!CanSetRoomFlags(open ? "open" : "close")) return false;
    room_->options_.isOpen = open;
    // The arguments are two pairs, each a marker for whether the flag changes and then its value;
    // SetRoomVisible fills the second pair instead.
    if (!room_->offline_) Send(SetRoomFlagsRequest{true, open, false, false});
    return true;
}

bool Client::SetRoomVisible(bool visible) {
    if (!CanSetRoomFlags(visible ? "show" : "hide")) return false;
    room_->options_.isVisible = visible;
    if (!room_->offline_) Send(SetRoomFlagsRequest{false, false, true, visible});
    return true;
}

void Client::SetNickName(const std::string& nickName) {
    local_->nickName_ = nickName;
    // Relies on the order of ClientState, where Connected and the later states have a welcomed
    // link. Before that the name is just stored, and Hello carries it when a connection starts.
    if (state_ >= ClientState::Connected && !offline_) Send(NickNameRequest{nickName});
}

// ---- the frame: what has arrived ----

void Client::Service(double unscaledTime) {
    unscaledTime_ = unscaledTime;
    Pull();
    // The pause is tested before each message, so a callback can stop the queue midway and the
    // rest waits in order. Pull and the pings go on while it is paused.
    while (!inbox_.empty() && !queuePaused_) {
        Incoming next = std::move(inbox_.front());
        // The entry leaves the queue before it is applied, because Apply may clear inbox_ or add
        // to it.
        inbox_.pop_front();
        Apply(std::move(next));
    }
    if (transport_ && transport_->IsOpen() && state_ >= ClientState::Connected && LocalClock() >= nextPing_) {
        nextPing_ = LocalClock() + kPingInterval;
        Send(PingRequest{LocalClock()});
    }
}

void Client::Pull() {
    if (!transport_) return;
    while (auto frame = transport_->Receive()) {
        DecodeResult decoded = Decode(frame->bytes);
        // A message of a kind meant for the server counts as unreadable too. Frames read before it
        // stay queued and are applied ahead of the Dropped entry.
        if (!decoded.message || IsToServer(*decoded.message)) {
            runtime_.Logs().Add(LogLevel::Error, "net: the server sent what this client cannot read (" +
                       (decoded.message ? std::string("a client's message") : decoded.error) + "); disconnecting");
            transport_->Close();
            inbox_.push_back({Dropped{DisconnectCause::ProtocolError}, frame->arrivedAt});
            SetClockSource(nullptr);
            return;
        }
        inbox_.push_back({std::move(*decoded.message), frame->arrivedAt});
    }
    // Tested after the loop has emptied the transport, so the last frames come before the drop.
    // Letting go of the transport afterwards keeps later calls from queueing the drop again.
    if (!transport_->IsOpen()) {
        // The link closed without a word from the server.
        inbox_.push_back({Dropped{transport_->CloseCause()}, LocalClock()});
        SetClockSource(nullptr);
    }
}

// Assumes that the server stamped its time halfway through the round trip. Sent at 10.0, arrived
// at 10.2 and stamped 50.0 gives a round trip of 0.2 and an offset of 50.0 + 0.1 - 10.2 = 39.9.
// The arrival time is taken from the frame, so waiting in inbox_ does not lengthen the trip.
void Client::TakeClockSample(double sentAt, double serverTime, double arrivedAt) {
    const double roundTrip = arrivedAt - sentAt;
    if (roundTrip < 0) return;
    // The sample with the shortest round trip bounds the clock offset most tightly.
    if (bestRoundTrip_ >= 0 && roundTrip > bestRoundTrip_) return;
    bestRoundTrip_ = roundTrip;
    clockOffset_ = serverTime + roundTrip / 2 - arrivedAt;
}

// The caller passes duringConnect because the state is overwritten here before it is needed.
// Everything is reset before the first callback, so the game sees a disconnected client; the order
// is OnLeftRoom, OnConnectFailed, OnDisconnected, the first two just where they apply.
void Client::Lose(DisconnectCause cause, bool duringConnect) {
    if (transport_) {
        transport_->Close();
        SetClockSource(nullptr);
    }
    inbox_.clear();
    const bool hadRoom = room_ != nullptr;
    LeaveLocally();
    state_ = ClientState::Disconnected;
    inLobby_ = false;
    rejoinOnConnect_ = false;
    if (hadRoom) Raise([](Callbacks& c) { c.OnLeftRoom(); });
    if (duringConnect) Raise([&](Callbacks& c) { c.OnConnectFailed(cause); });
    Raise([&](Callbacks& c) { c.OnDisconnected(cause); });
}

// Takes the entry by value, so references into the message stay valid when a callback makes the
// client clear inbox_.
void Client::Apply(Incoming incoming) {
    Message& message = incoming.message;
    if (auto* refused = std::get_if<Refused>(&message)) return Lose(refused->cause, state_ == ClientState::Connecting);
    if (auto* dropped = std::get_if<Dropped>(&message)) {
        // What follows a drop on the same link is void; a client-side disconnect already
        // reset the state and only reports.
        if (dropped->cause == DisconnectCause::ClientDisconnect && state_ == ClientState::Disconnected) {
            Raise([](Callbacks& c) { c.OnDisconnected(DisconnectCause::ClientDisconnect); });
            return;
        }
        return Lose(dropped->cause, state_ == ClientState::Connecting);
    }
    if (auto* welcome = std::get_if<Welcome>(&message)) {
        if (state_ != ClientState::Connecting) return;
        userId_ = welcome->userId;
        TakeClockSample(welcome->clientTime, welcome->serverTime, incoming.arrivedAt);
        nextPing_ = LocalClock() + kPingInterval;
        state_ = ClientState::Connected;
        Raise([](Callbacks& c) { c.OnConnected(); });
        // A callback may have disconnected or begun to join a room; the automatic rejoin or lobby
        // join must then not follow.
        if (state_ != ClientState::Connected) return;
        if (rejoinOnConnect_) {
            rejoinOnConnect_ = false;
            if (Send(JoinRoomRequest{lastRoom_, local_->properties_})) state_ = ClientState::Joining;
        } else if (autoJoinLobby) {
            Send(JoinLobbyRequest{});
        }
        return;
    }
    if (auto* pong = std::get_if<Pong>(&message)) return TakeClockSample(pong->clientTime, pong->serverTime, incoming.arrivedAt);
    if (std::holds_alternative<LobbyJoined>(message)) {
        inLobby_ = true;
        // While a room is being joined the state stays Joining; inLobby_ alone records the lobby,
        // and a failed join uses it to return to InLobby instead of Connected.
        if (state_ == ClientState::Connected) state_ = ClientState::InLobby;
        Raise([](Callbacks& c) { c.OnJoinedLobby(); });
        return;
    }
    if (auto* list = std::get_if<RoomListUpdate>(&message)) {
        roomList_ = std::move(list->rooms);
        Raise([&](Callbacks& c) { c.OnRoomListUpdate(roomList_); });
        return;
    }
    if (auto* failed = std::get_if<OperationFailed>(&message)) {
        if (state_ == ClientState::Joining) state_ = inLobby_ ? ClientState::InLobby : ClientState::Connected;
        const int code = failed->code;
        const std::string& text = failed->message;
        switch (failed->operation) {
        case RoomOperation::Create: Raise([&](Callbacks& c) { c.OnCreateRoomFailed(code, text); }); break;
        case RoomOperation::Join: Raise([&](Callbacks& c) { c.OnJoinRoomFailed(code, text); }); break;
        case RoomOperation::JoinRandom: Raise([&](Callbacks& c) { c.OnJoinRandomFailed(code, text); }); break;
        }
        return;
    }
    if (auto* joined = std::get_if<RoomJoined>(&message)) {
        // A join that is no longer awaited is ignored, for instance after the state has been
        // reset.
        if (state_ != ClientState::Joining) return;
        EnterRoom(*joined);
        if (joined->created) Raise([](Callbacks& c) { c.OnCreatedRoom(); });
        Raise([](Callbacks& c) { c.OnJoinedRoom(); });
        return;
    }
    if (std::holds_alternative<RoomLeft>(message)) {
        if (pendingLeaves_ > 0) --pendingLeaves_;
        return;
    }
    // Everything else belongs to a room; what the server sent before it saw our leave is stale.
    if (pendingLeaves_ > 0 || !room_) return;
    ApplyRoomMessage(message);
}

void Client::ApplyRoomMessage(Message& message) {
    // Kept from before the change so that announceMaster can tell whether UpdateMaster chose
    // someone else. It tests room_ again because the callback raised just before it may have left
    // the room.
    const int masterBefore = master_;
    auto announceMaster = [&] {
        if (master_ != masterBefore && master_ != 0 && room_) {
            PlayerPtr master = room_->GetPlayer(master_);
            Raise([&](Callbacks& c) { c.OnMasterClientSwitched(master); });
        }
    };
    if (auto* entered = std::get_if<PlayerEntered>(&message)) {
        const PlayerRecord& record = entered->player;
        if (record.actor == local_->actorNumber_ || record.actor <= 0) return;
        std::shared_ptr<Player> player = MutablePlayer(record.actor);
        // A player who comes back to an inactive seat keeps the same Player object, so pointers
        // held by the game show the new name and properties.
        if (!player) {
            player = std::make_shared<Player>();
            player->actorNumber_ = record.actor;
            room_->players_[record.actor] = player;
        }
        player->nickName_ = record.nickName;
        player->properties_ = record.properties;
        player->inactive_ = false;
        UpdateMaster();
        Raise([&](Callbacks& c) { c.OnPlayerEnteredRoom(player); });
        announceMaster();
        return;
    }
    if (auto* left = std::get_if<PlayerLeft>(&message)) {
        std::shared_ptr<Player> player = MutablePlayer(left->actor);
        if (!player || player == local_) return;
        // Must be read before the flag is set below. A player who went inactive was already
        // announced as leaving, so the later removal of the seat raises nothing.
        const bool wasActive = !player->inactive_;
        if (left->inactive)
            player->inactive_ = true;
        else
            room_->players_.erase(left->actor);
        UpdateMaster();
        if (!wasActive) return;  // an inactive seat that expired: the leave was told already
        // An erased player is no longer reached by UpdateMaster, so its flag is cleared by hand
        // before the game sees it.
        player->master_ = false;
        Raise([&](Callbacks& c) { c.OnPlayerLeftRoom(player); });
        announceMaster();
        // The leaver's objects go after the game has heard of the leave.
        views_.DestroyObjectsOf(left->actor);
        return;
    }
    if (auto* changed = std::get_if<PropertiesChanged>(&message)) {
        std::shared_ptr<Player> player = MutablePlayer(changed->actor);
        if (!player) return;
        for (const auto& [key, value] : changed->properties) player->properties_[key] = value;
        Raise([&](Callbacks& c) { c.OnPlayerPropertiesUpdate(player, changed->properties); });
        return;
    }
    if (auto* flags = std::get_if<RoomFlagsChanged>(&message)) {
        room_->options_.isOpen = flags->isOpen;
        room_->options_.isVisible = flags->isVisible;
        return;
    }
    if (auto* nick = std::get_if<NickNameChanged>(&message)) {
        if (std::shared_ptr<Player> player = MutablePlayer(nick->actor)) player->nickName_ = nick->nickName;
        return;
    }
    if (auto* rpc = std::get_if<RpcEvent>(&message)) return calls_.Apply(*rpc);
    if (auto* made = std::get_if<InstantiateEvent>(&message)) return views_.Replay(*made, *room_);
    if (auto* stream = std::get_if<StreamEvent>(&message)) return ApplyStream(*stream);
    if (auto* destroyed = std::get_if<DestroyEvent>(&message)) views_.DestroyMade(destroyed->viewId);
}

// ---- network-instantiated objects ----

GameObject* Client::Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation) {
    if (!room_) {
        runtime_.Logs().Add(LogLevel::Warning, "net: cannot instantiate " + templateName + " outside a room");
        return nullptr;
    }
    if (!runtime_.GetTemplates().Has(templateName)) {
        runtime_.Logs().Add(LogLevel::Warning, "net: no template named " + templateName);
        return nullptr;
    }
    // The object is built here first, owned by the local player, and the request then carries the
    // view ids it was given. The caller gets the object without waiting for the server; a root of
    // 0 means that nothing was made.
    const int root = views_.Make(templateName, position, rotation, local_->actorNumber_, {});
    if (root == 0) return nullptr;
    const ViewRegistry::Instantiated& made = views_.Made(root);
    if (!room_->offline_)
        Send(InstantiateRequest{templateName, position, rotation,
                                std::vector<std::int32_t>(made.viewIds.begin(), made.viewIds.end()), ServerTime()});
    return made.object.Get();
}

bool Client::Destroy(GameObject& object) {
    const int root = views_.RootOf(object);
    if (root == 0) {
        runtime_.Logs().Add(LogLevel::Warning, "net: " + object.name + " was not network-instantiated");
        return false;
    }
    // Ownership counts just in an online room; offline, any network-instantiated object may be
    // destroyed. The local copy goes at once, without waiting for an answer.
    if (room_ && !room_->offline_) {
        if (views_.Made(root).owner != local_->actorNumber_ && !IsMasterClient()) {
            runtime_.Logs().Add(LogLevel::Warning, "net: only the owner or the master client destroys " + object.name);
            return false;
        }
        Send(DestroyRequest{root});
    }
    views_.DestroyMade(root);
    return true;
}

bool Client::RemoveBufferedCalls(const NetworkView& view) {
    // Offline there is no server to ask, so this succeeds if there is a room and fails without
    // one.
    if (!room_ || room_->offline_) return room_ != nullptr;
    if (!view.isMine() && !IsMasterClient()) return false;
    return Send(RemoveBufferedRequest{view.viewID_});
}

// ---- streams ----

void Client::SendStreams() {
    if (!room_ || room_->offline_ || sendRate <= 0) return;
    const double now = unscaledTime_;
    // The small tolerance keeps rounding in the sums of intervals from delaying a send by a whole
    // frame.
    if (now + 1e-9 < nextStream_) return;
    const double interval = 1.0 / sendRate;
    // Keeps a steady rhythm without catching up in a burst. At 10 sends a second, due at 5.0 and
    // run at 5.02, the next is due at 5.1; run at 5.5 after a stall, 5.1 has passed, so the next
    // is due at 5.6.
    nextStream_ = nextStream_ + interval > now ? nextStream_ + interval : now + interval;
    int active = 0;
    for (const auto& [n, p] : room_->players_) active += p->inactive_ ? 0 : 1;
    // With fewer than two active players there is nobody to receive a stream.
    if (active < 2) return;
    Runtime::Scope scope(runtime_);
    for (const Ref<NetworkView>& ref : views_.Views()) {
        NetworkView* view = ref.Get();
        if (!view || view->observed.empty() || !view->isMine()) continue;
        // All observers of a view write into one stream, so the receiving side must observe the
        // same components in the same order.
        Stream stream(true);
        for (const Ref<Component>& c : view->observed)
            if (auto* observer = dynamic_cast<StreamObserver*>(c.Get())) observer->OnSerializeView(stream);
        if (!stream.Values().empty()) Send(StreamRequest{view->viewID_, stream.Values()});
    }
}

void Client::ApplyStream(const StreamEvent& event) {
    NetworkView* view = views_.Find(event.viewId);
    if (!view || view->isMine()) return;
    if (event.sender != view->OwnerActorNumber()) {
        runtime_.Logs().Add(LogLevel::Warning, "net: ignored a stream for view " + std::to_string(event.viewId) +
                                                   " from player " + std::to_string(event.sender) + ", who does not own it");
        return;
    }
    Runtime::Scope scope(runtime_);
    Stream stream(event.values);
    // Works on a copy, since an observer may change the view's list or destroy the view while the
    // loop runs.
    std::vector<Ref<Component>> observed = view->observed;
    for (const Ref<Component>& c : observed)
        if (auto* observer = dynamic_cast<StreamObserver*>(c.Get())) observer->OnSerializeView(stream);
}

}
