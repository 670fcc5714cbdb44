#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/Player.h"
#include "engine/net/Types.h"
#include "engine/net/Value.h"

#include <string>
#include <vector>

namespace engine::net {

class Client;

// The realtime identity of an object: a view id known to every client of the room, an
// owner, the components whose state it streams, and remote calls by method name.
//
// A scene view has an id below kViewIdsPerActor, set by the scene's builder; it is owned by
// whoever is the master client. A network-instantiated object's views get their ids from
// the client that made it, which owns them.
class NetworkView : public Component {
public:
    int viewID() const { return viewID_; }
    // For scene views, before the object awakes.
    void SetViewID(int id);
    bool IsSceneView() const { return viewID_ > 0 && viewID_ < kViewIdsPerActor; }

    // The owner's actor number: the master's for a scene view; 0 when there is none.
    int OwnerActorNumber() const;
    // The owner as a player of the current room, or none (it left, or no room).
    PlayerPtr owner() const;
    // Outside a room, and in offline mode, every view is the local player's.
    bool isMine() const;

    // Components (implementing StreamObserver) whose state this view streams, in order.
    std::vector<Ref<Component>> observed;
    void Observe(Component& component) { observed.emplace_back(&component); }

    // A remote call to the method registered under that name by the components of this
    // object, on the clients that the target names.
    template <class... A>
    bool RPC(const std::string& method, RpcTarget target, A&&... args) {
        return Send(method, target, 0, {ToValue(std::forward<A>(args))...});
    }
    // To one player only (at once when that is the local player).
    template <class... A>
    bool RPC(const std::string& method, const PlayerPtr& player, A&&... args) {
        return Send(method, RpcTarget::Player, player ? player->ActorNumber() : 0, {ToValue(std::forward<A>(args))...});
    }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Client;
    friend class ViewRegistry;
    bool Send(const std::string& method, RpcTarget target, int targetActor, std::vector<Value> args);
    static Value ToValue(int v) { return Value(std::int32_t{v}); }
    static Value ToValue(bool v) { return Value(v); }
    static Value ToValue(float v) { return Value(v); }
    static Value ToValue(double v) { return Value(v); }
    static Value ToValue(const char* v) { return Value(std::string(v)); }
    static Value ToValue(std::string v) { return Value(std::move(v)); }
    static Value ToValue(std::vector<int> v) { return Value(std::vector<std::int32_t>(v.begin(), v.end())); }
    static Value ToValue(Vector3 v) { return Value(v); }
    static Value ToValue(Quaternion v) { return Value(v); }

    Client& client() const;

    Client* client_ = nullptr;  // the runtime's client, known from Awake on
    int viewID_ = 0;
    int ownerActor_ = 0;  // instantiated views only
    bool registered_ = false;
};

}
