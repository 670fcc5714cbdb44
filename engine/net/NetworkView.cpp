/*
 * Gives a component its place in the client's view registry and answers who owns it. Awake
 * registers an id set beforehand or takes a pending one during an instantiation, and OnDestroy
 * undoes the registration. Ownership is worked out afresh on each question, so scene views follow
 * a change of master.
 */
#include "engine/net/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

namespace engine::net {

Client& NetworkView::client() const { return client_ ? *client_ : Client::Current(); }

void NetworkView::SetViewID(int id) {
    if (registered_) {
        Log::Warning("net: the view id of " + gameObject().name + " cannot change once it is in use");
        return;
    }
    if (id < 0 || id >= kViewIdsPerActor) {
        Log::Warning("net: a scene view id must be 1 to " + std::to_string(kViewIdsPerActor - 1));
        return;
    }
    // Before Awake client_ is null, so the id is only stored here and Awake registers it.
    viewID_ = id;
    // A view made at run time is already awake: it joins the client's views now.
    if (client_ && id != 0) client_->views_.Register(*this);
}

void NetworkView::Awake() {
    client_ = &Client::Current();
    Client& c = *client_;
    // With id 0 and no instantiation under way, the view stays unregistered until SetViewID gives
    // it an id.
    if (viewID_ == 0 && c.views_.Instantiating()) c.views_.TakePendingId(*this);
    else if (viewID_ != 0) c.views_.Register(*this);
}

void NetworkView::OnDestroy() {
    if (registered_) client().views_.Unregister(*this);
}

int NetworkView::OwnerActorNumber() const {
    if (IsSceneView()) return client().master_;
    return ownerActor_;
}

PlayerPtr NetworkView::owner() const {
    const Client& c = client();
    if (!c.room_) return nullptr;
    PlayerPtr p = c.room_->GetPlayer(OwnerActorNumber());
    // An inactive player still has its seat in the room but counts as no owner.
    return p && !p->IsInactive() ? p : nullptr;
}

bool NetworkView::isMine() const {
    const Client& c = client();
    if (!c.room_ || c.room_->IsOffline()) return true;
    return OwnerActorNumber() == c.local_->ActorNumber();
}

bool NetworkView::Send(const std::string& method, RpcTarget target, int targetActor, std::vector<Value> args) {
    return client().calls_.Send(*this, method, target, targetActor, std::move(args));
}

}
