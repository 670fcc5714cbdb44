/*
 * Keeps one client's map from view id to live view and its record of network-made objects. A local
 * instantiation and a replayed one both go through Make, which publishes a stack-held list of ids
 * in pending_ while the template is built; views draw from it through TakePendingId, which also
 * registers them. The finished object is recorded under its first view's id, the key by which
 * RootOf and the destroy methods reach it. Both maps hold Refs, so an entry can outlast its object
 * and is tested before use.
 */
#include "engine/net/ViewRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Room.h"

#include <algorithm>

namespace engine::net {

// Null means either that the id is unknown or that its view has been destroyed while the entry
// stayed behind.
NetworkView* ViewRegistry::Find(int viewID) const {
    auto it = views_.find(viewID);
    return it == views_.end() ? nullptr : it->second.Get();
}

void ViewRegistry::Register(NetworkView& view) {
    auto it = views_.find(view.viewID_);
    // Only a different live view blocks the id. An emptied entry is overwritten, and registering
    // the same view again is harmless.
    if (it != views_.end() && it->second && it->second.Get() != &view) {
        runtime_.Logs().Add(LogLevel::Error, "net: view id " + std::to_string(view.viewID_) + " of " +
                                                 view.gameObject().name + " is taken by " +
                                                 it->second->gameObject().name + "; the view gets no calls");
        return;
    }
    views_[view.viewID_] = Ref<NetworkView>(&view);
    view.registered_ = true;
}

void ViewRegistry::Unregister(NetworkView& view) {
    auto it = views_.find(view.viewID_);
    // An empty entry is a destroyed view's; a live one may be a newer view with the same id.
    if (it != views_.end() && (!it->second || it->second.Get() == &view)) views_.erase(it);
    view.registered_ = false;
}

std::vector<Ref<NetworkView>> ViewRegistry::Views() const {
    std::vector<Ref<NetworkView>> views;
    views.reserve(views_.size());
    for (const auto& [id, view] : views_) views.push_back(view);
    return views;
}

int ViewRegistry::AllocateViewId(int owner) {
    // An owner of zero or less draws from actor 1's range.
    const int actor = std::max(1, owner);
    // Starts at 1 because a multiple of kViewIdsPerActor is never a view id; Replay refuses such
    // ids. Actor 2's first candidate is 2 * kViewIdsPerActor + 1.
    for (int k = 1; k < kViewIdsPerActor; ++k) {
        const int id = actor * kViewIdsPerActor + k;
        // A made object keeps its root id reserved in objects_ even after the view itself has
        // gone.
        if (Find(id) || objects_.count(id)) continue;
        if (pending_ && std::find(pending_->ids.begin(), pending_->ids.end(), id) != pending_->ids.end()) continue;
        return id;
    }
    runtime_.Logs().Add(LogLevel::Error, "net: every view id of this player is in use");
    return 0;
}

int ViewRegistry::Make(const std::string& templateName, Vector3 position, Quaternion rotation, int owner,
                       std::vector<int> ids) {
    Runtime::Scope scope(runtime_);
    Pending pending{owner, std::move(ids), 0, false};
    // Decided before the build, since allocation fills the same list and it would no longer be
    // empty.
    pending.allocate = pending.ids.empty();
    pending_ = &pending;
    GameObject* object = runtime_.GetTemplates().Instantiate(templateName, position, rotation);
    if (object) {
        // Views on objects that start inactive have not awoken; they take the ids that are
        // left, in the same order on every client.
        for (NetworkView* view : object->GetComponentsInChildren<NetworkView>(true))
            if (view->viewID_ == 0) TakePendingId(*view);
    }
    // Cleared before any return, because pending_ points at a local of this call.
    pending_ = nullptr;
    if (!object) return 0;
    // With three ids given and two views found, next stops at 2 and the mismatch is logged; the
    // object is still kept.
    if (!pending.allocate && pending.next != pending.ids.size())
        runtime_.Logs().Add(LogLevel::Warning, "net: " + templateName + " has " + std::to_string(pending.next) +
                                                   " network views where its maker had " +
                                                   std::to_string(pending.ids.size()));
    if (pending.ids.empty()) {
        runtime_.Logs().Add(LogLevel::Warning, "net: " + templateName + " has no network view; it is not shared");
        Object::Destroy(object);
        return 0;
    }
    objects_[pending.ids.front()] = {Ref<GameObject>(object), owner, pending.ids};
    return pending.ids.front();
}

// Dereferences pending_ unchecked, so it may be called only while Instantiating() is true. When no
// id is left, the view keeps id 0 and is not registered.
void ViewRegistry::TakePendingId(NetworkView& view) {
    Pending& p = *pending_;
    int id = 0;
    if (p.allocate) {
        id = AllocateViewId(p.owner);
        if (id != 0) p.ids.push_back(id);
        p.next = p.ids.size();
    } else if (p.next < p.ids.size()) {
        id = p.ids[p.next++];
    }
    if (id == 0) return;
    // Id and owner are set first because Register files the view under viewID_.
    view.viewID_ = id;
    view.ownerActor_ = p.owner;
    Register(view);
}

void ViewRegistry::Replay(const wire::InstantiateEvent& event, const Room& room) {
    if (!room.GetPlayer(event.owner) || event.viewIds.empty()) return;
    // All ids are checked before anything is built, so one bad id leaves no half-made object
    // behind.
    for (std::int32_t id : event.viewIds) {
        if (id / kViewIdsPerActor != event.owner || id % kViewIdsPerActor == 0 || Find(id) || objects_.count(id)) {
            runtime_.Logs().Add(LogLevel::Warning, "net: ignored an instantiation of " + event.templateName +
                                                       " with view id " + std::to_string(id));
            return;
        }
    }
    if (Make(event.templateName, event.position, event.rotation, event.owner,
             std::vector<int>(event.viewIds.begin(), event.viewIds.end())) == 0)
        runtime_.Logs().Add(LogLevel::Warning, "net: could not make " + event.templateName + " for player " +
                                                   std::to_string(event.owner));
}

int ViewRegistry::RootOf(const GameObject& object) const {
    for (const auto& [id, made] : objects_)
        if (made.object.Get() == &object) return id;
    return 0;
}

void ViewRegistry::DestroyMade(int rootViewId) {
    auto it = objects_.find(rootViewId);
    if (it == objects_.end()) return;
    GameObject* object = it->second.object.Get();
    // The record is erased before the object is destroyed, so a second call for the same id finds
    // nothing to do.
    objects_.erase(it);
    if (!object) return;
    Runtime::Scope scope(runtime_);
    Object::Destroy(object);
}

void ViewRegistry::DestroyObjectsOf(int actor) {
    Runtime::Scope scope(runtime_);
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->second.owner != actor) {
            ++it;
            continue;
        }
        if (GameObject* object = it->second.object.Get()) Object::Destroy(object);
        it = objects_.erase(it);
    }
}

void ViewRegistry::DestroyAll() {
    Runtime::Scope scope(runtime_);
    for (auto& [id, made] : objects_)
        if (GameObject* object = made.object.Get()) Object::Destroy(object);
    objects_.clear();
}

}
