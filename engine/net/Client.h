#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/net/CallRouter.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Room.h"
#include "engine/net/Transport.h"
#include "engine/net/ViewRegistry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}

namespace engine::net {

class NetworkView;

enum class ClientState {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,  // on the server (or in offline mode), outside the lobby and any room
    InLobby = 3,
    Joining = 4,  // a create, join or join random is on its way
    InRoom = 5,
};

// The realtime client of one runtime (its single instance): connection, lobby, rooms,
// players and their properties, network views, remote calls, instantiation, streams, the
// shared server time and the incoming message queue. What arrives is applied in the
// runtime's network phase, in the order the server sent it, unless the queue is paused.
// What the local player may decide alone (its own properties, leaving, calls that run on
// the sender, everything in offline mode) takes effect at once. Callbacks go to every
// component of the runtime's scenes that implements Callbacks. The views with the
// instantiated objects (ViewRegistry) and the remote calls (CallRouter) have classes of their
// own; this one holds the connection, the rooms and what streams between them.
class Client {
public:
    explicit Client(Runtime& runtime);
    ~Client();
    // The current runtime's client.
    static Client& Current();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Where Connect gets its link from; without one, connecting fails with ServerUnreachable.
    void SetConnector(std::function<std::shared_ptr<Transport>()> connector) { connector_ = std::move(connector); }
    // Whether a server is set up at all: without one every connection fails as unreachable.
    bool HasConnector() const { return static_cast<bool>(connector_); }
    // Join the lobby by itself after connecting and after leaving a room.
    bool autoJoinLobby = false;

    // The operations answer whether they were started; the outcome comes as a callback.
    bool Connect(const std::string& gameVersion);
    void Disconnect();
    // Connects again with the same identity and takes back the seat in the last room.
    bool ReconnectAndRejoin();
    ClientState State() const { return state_; }
    bool IsConnected() const { return state_ >= ClientState::Connected; }
    bool InLobby() const { return state_ == ClientState::InLobby; }
    bool InRoom() const { return state_ == ClientState::InRoom; }

    // Only while disconnected. In offline mode every room is a local one in which the
    // local player is the master client.
    bool SetOfflineMode(bool offline);
    bool OfflineMode() const { return offline_; }

    bool JoinLobby();
    const std::vector<RoomInfo>& RoomList() const { return roomList_; }
    bool CreateRoom(const std::string& name, const RoomOptions& options = {});
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom();
    bool LeaveRoom(bool becomeInactive = false);
    // The current room; none outside a room.
    RoomPtr CurrentRoom() const { return room_; }

    PlayerPtr LocalPlayer() const { return local_; }
    bool IsMasterClient() const { return local_->IsMasterClient(); }
    PlayerPtr MasterClient() const { return room_ ? room_->MasterClient() : nullptr; }
    // On the local player, or by the master client on another player. Readable at once here.
    bool SetPlayerProperties(int actorNumber, const Properties& properties);
    bool SetLocalPlayerProperties(const Properties& properties);
    // Only the master client closes, opens, hides or shows the room; others are refused.
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);
    const std::string& NickName() const { return local_->NickName(); }
    void SetNickName(const std::string& nickName);
    // The identity the server gave this client; kept for a reconnect.
    std::uint64_t UserId() const { return userId_; }

    // Seconds on the server's clock, the same on every client, not scaled by the time scale.
    double ServerTime() const { return LocalClock() + clockOffset_; }

    // While paused nothing that has arrived is applied; after resuming, everything is, in order.
    void SetQueuePaused(bool paused) { queuePaused_ = paused; }
    bool QueuePaused() const { return queuePaused_; }

    // ---- network views ----
    NetworkView* FindView(int viewID) const { return views_.Find(viewID); }
    // Makes the template's object here at once and on every client of the room, owned by
    // the local player; later joiners get it too. None outside a room or for an unknown name.
    GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation);
    // Destroys a network-instantiated object here and on every client (owner or master only).
    bool Destroy(GameObject& object);
    // Removes the view's buffered calls from the room (its owner or the master only).
    bool RemoveBufferedCalls(const NetworkView& view);
    // The remote call being run, or none outside one.
    const RpcInfo* CurrentCall() const { return calls_.Current(); }
    // Streams per second of the views this client owns.
    int sendRate = 10;

private:
    friend class NetworkView;
    friend class CallRouter;
    void ApplyStream(const wire::StreamEvent& event);
    void SendStreams();
    void OnNetworkPhase();

    // Once per frame: applies what has arrived.
    void Service(double unscaledTime);

    struct Incoming {
        wire::Message message;
        double arrivedAt;
    };

    bool StartConnect(const std::string& gameVersion, bool rejoin);
    bool Send(const wire::Message& message);
    void Pull();
    void Apply(Incoming incoming);
    void ApplyRoomMessage(wire::Message& message);
    void Lose(DisconnectCause cause, bool duringConnect);
    void EnterRoom(const wire::RoomJoined& joined);
    void LeaveLocally();
    void MakeOfflineRoom(const std::string& name, const RoomOptions& options);
    void UpdateMaster();
    void TakeClockSample(double sentAt, double serverTime, double arrivedAt);
    double LocalClock() const { return transport_ ? transport_->Now() : unscaledTime_; }
    void SetClockSource(std::shared_ptr<Transport> transport);
    std::shared_ptr<Player> MutablePlayer(int actorNumber) const;
    bool CanWriteProperties(int actorNumber) const;
    // In a room and the master client; logs the refused change otherwise.
    bool CanSetRoomFlags(const char* change) const;

    template <class F>
    void Raise(F&& call);

    Runtime& runtime_;
    Subscription phaseHook_;
    std::function<std::shared_ptr<Transport>()> connector_;
    std::shared_ptr<Transport> transport_;
    ClientState state_ = ClientState::Disconnected;
    bool offline_ = false;
    bool inLobby_ = false;
    bool queuePaused_ = false;
    bool rejoinOnConnect_ = false;
    int pendingLeaves_ = 0;  // leaves the server has not confirmed yet: room messages until then are stale
    std::string gameVersion_;
    std::string lastRoom_;
    std::uint64_t userId_ = 0;
    std::shared_ptr<Player> local_;
    std::shared_ptr<Room> room_;
    int master_ = 0;
    std::vector<RoomInfo> roomList_;
    std::deque<Incoming> inbox_;
    ViewRegistry views_;
    CallRouter calls_;
    double nextStream_ = 0;

    double unscaledTime_ = 0;
    double clockOffset_ = 0;
    double bestRoundTrip_ = -1;
    double nextPing_ = 0;
};

}
