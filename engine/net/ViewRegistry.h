#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Messages.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}

namespace engine::net {

class NetworkView;
class Room;

// The network views of one client by id, and the objects it network-instantiated or that
// other players' instantiations made here (replayed from the room's history for a late
// joiner). An instantiation builds its template's object and hands its views their ids as
// they awake, in the same order on every client.
class ViewRegistry {
public:
    struct Instantiated {
        Ref<GameObject> object;
        int owner;
        std::vector<int> viewIds;
    };

    explicit ViewRegistry(Runtime& runtime) : runtime_(runtime) {}
    ViewRegistry(const ViewRegistry&) = delete;
    ViewRegistry& operator=(const ViewRegistry&) = delete;

    NetworkView* Find(int viewID) const;
    void Register(NetworkView& view);
    void Unregister(NetworkView& view);
    // The registered views in id order, for a pass that may destroy some of them.
    std::vector<Ref<NetworkView>> Views() const;

    // While an instantiation builds its object, a view that awakes takes its id from it.
    bool Instantiating() const { return pending_ != nullptr; }
    void TakePendingId(NetworkView& view);

    // Builds the template's object with its views' ids (allocated in the owner's range when
    // none are given); answers the id of its first view, 0 when nothing was made.
    int Make(const std::string& templateName, Vector3 position, Quaternion rotation, int owner, std::vector<int> ids);
    // Another player's instantiation, checked against the room: its owner must be there and
    // its ids in the owner's range and free here.
    void Replay(const wire::InstantiateEvent& event, const Room& room);

    const Instantiated& Made(int rootViewId) const { return objects_.at(rootViewId); }
    // The root view id of a network-instantiated object, or 0.
    int RootOf(const GameObject& object) const;
    // Forgets the object and destroys it, when it is still there.
    void DestroyMade(int rootViewId);
    void DestroyObjectsOf(int actor);
    void DestroyAll();

private:
    // While an instantiation builds its object: the ids its views take as they awake.
    struct Pending {
        int owner;
        std::vector<int> ids;
        std::size_t next = 0;
        bool allocate;
    };
    int AllocateViewId(int owner);

    Runtime& runtime_;
    std::map<int, Ref<NetworkView>> views_;
    std::map<int, Instantiated> objects_;  // by the id of the object's first view
    Pending* pending_ = nullptr;
};

}
