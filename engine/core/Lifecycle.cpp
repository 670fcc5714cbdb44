/*
 * Runs component callbacks in order and destroys objects in two steps. Waking calls Awake once,
 * then Enable makes the component live, joins it to its Live registries and queues its Start; the
 * update passes call only components whose started_ is set. Destroy marks and queues at once,
 * while ProcessDestroys later sends the remaining OnDisable and OnDestroy calls and frees the
 * memory. Between BeginBuild and EndBuild, waking is put off and objects gather in built_. Flags
 * are set before each callback, because a callback may re-enter this code.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace engine {

namespace {
// A copy of an object's components or children, taken before callbacks that may change the
// list. Copies are stacked on one list kept for its storage, a callback's own copies above
// its caller's, so that activating and deactivating objects allocates nothing once the list
// has grown; it is read by index, as a copy above may move it.
template <class T>
class Snapshot {
public:
    // With 5 entries already stacked and a list of 3, begin_ is 5, end_ is 8 and index 0 reads
    // stack_[5]. The entries are plain pointers, so what they point to must not be freed while the
    // copy is in use.
    Snapshot(std::vector<T*>& stack, const std::vector<std::unique_ptr<T>>& list) : stack_(stack), begin_(stack.size()) {
        for (const auto& item : list) stack_.push_back(item.get());
        end_ = stack_.size();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    // Cuts off everything from begin_ upwards, so copies have to end in the reverse order of their
    // making, as scoped locals do.
    ~Snapshot() { stack_.resize(begin_); }

    std::size_t size() const { return end_ - begin_; }
    T* operator[](std::size_t i) const { return stack_[begin_ + i]; }

private:
    std::vector<T*>& stack_;
    std::size_t begin_;
    std::size_t end_;
};
}

namespace {
// One bit of each component per registry.
constexpr std::size_t kMaxRegistries = 64;

// Null means the component does not belong. Testing the hook here keeps components without an
// Update out of the pass altogether.
void* Updating(Component& c) { return c.Overrides(Hook::Update) ? &c : nullptr; }
void* LateUpdating(Component& c) { return c.Overrides(Hook::LateUpdate) ? &c : nullptr; }
void* FixedUpdating(Component& c) { return c.Overrides(Hook::FixedUpdate) ? &c : nullptr; }
}

Lifecycle::Lifecycle(Runtime& runtime)
    : runtime_(runtime),
      updates_(&AddRegistry(nullptr, ComponentRegistry::Membership::Live, &Updating)),
      fixedUpdates_(&AddRegistry(nullptr, ComponentRegistry::Membership::Live, &FixedUpdating)),
      lateUpdates_(&AddRegistry(nullptr, ComponentRegistry::Membership::Live, &LateUpdating)) {}

ComponentRegistry& Lifecycle::RegistryFor(const std::type_info& type, ComponentRegistry::Membership membership,
                                          ComponentRegistry::Select select) {
    // Type and membership identify a registry; select is not compared, so the one given at the
    // first request stays in force. The three built-in registries have no type and are not matched
    // here.
    for (const Kind& kind : kinds_)
        if (kind.type && *kind.type == type && kind.registry->membership_ == membership) return *kind.registry;
    return AddRegistry(&type, membership, select);
}

ComponentRegistry& Lifecycle::AddRegistry(const std::type_info* type, ComponentRegistry::Membership membership,
                                          ComponentRegistry::Select select) {
    if (kinds_.size() >= kMaxRegistries)
        throw std::logic_error("engine: more than 64 component registries; a step should keep the one it asked for");
    // The registry's index is its position in kinds_, and LeaveRegistries and Enable turn a
    // component's bits back into that position. Entries must therefore not be reordered or
    // removed.
    auto made = std::make_unique<ComponentRegistry>(static_cast<int>(kinds_.size()), select, membership);
    ComponentRegistry& registry = *made;
    kinds_.push_back({type, std::move(made)});
    // A registry asked for late catches up on the components that already exist. Every suitable
    // one gets the bit, but only those that are members now join; the others can join when they
    // are enabled.
    for (Component* c : components_) {
        if (c->IsDestroyed() || c == c->gameObject_->transform_ || !select(*c)) continue;
        c->kinds_ |= registry.Bit();
        if (registry.Member(*c)) registry.Join(*c);
    }
    return registry;
}

void Lifecycle::LeaveRegistries(Component& component) {
    // Visits the set bits from lowest to highest, clearing one each round: 5 (binary 101) reaches
    // registry 0, then 4 is left and reaches registry 2.
    for (std::uint64_t bits = component.kinds_; bits; bits &= bits - 1)
        kinds_[static_cast<std::size_t>(std::countr_zero(bits))].registry->Leave();
}

void Lifecycle::BeginBuild() { ++buildDepth_; }

void Lifecycle::EndBuild() {
    // Only the end of the outermost build wakes anything.
    if (--buildDepth_ > 0) return;
    // The list is taken out first, because a woken component may start a build of its own and fill
    // built_ again. An object listed twice does no harm, as awoken_ and live_ stop a second round
    // of callbacks.
    const std::vector<GameObject*> built = std::exchange(built_, {});
    for (GameObject* object : built) WakeTree(*object);
}

void Lifecycle::ObjectCreated(GameObject& object) {
    // Born under a destroyed parent, or into a scene being unloaded: it is gone at once.
    if (object.parent_ && object.parent_->IsDestroyed()) {
        // Marking is enough under a destroyed parent, since freeing the parent frees this object
        // too. In the unloaded scene below, the object needs its own entry in the destroy queue.
        Mark(object);
        return;
    }
    if (!object.scene_->isLoaded()) {
        Destroy(object);
        return;
    }
    if (Building()) built_.push_back(&object);
}

void Lifecycle::ComponentAdded(Component& component) {
    components_.push_back(&component);
    component.order_ = nextOrder_++;
    GameObject& object = *component.gameObject_;
    if (&component == object.transform_) {
        // A Transform has no callbacks: it never counts as enabled.
        component.hooks_ = 0;
        component.awoken_ = true;
        component.started_ = true;
        component.enabled_ = false;
        return;
    }
    // The component gets no callbacks and no registry bits; it is freed along with its object.
    if (object.IsDestroyed()) {
        Mark(component);
        return;
    }
    for (const Kind& kind : kinds_) {
        ComponentRegistry& registry = *kind.registry;
        if (!registry.select_(component)) continue;
        // The bit is set before Wake, because Enable reads kinds_ to find the registries to join.
        component.kinds_ |= registry.Bit();
        // A find sees it from now on; a live one joins when it is enabled.
        if (registry.membership_ == ComponentRegistry::Membership::Findable) registry.Join(component);
    }
    if (Building()) {
        // Several components added in a row to one object need just one entry.
        if (built_.empty() || built_.back() != &object) built_.push_back(&object);
        return;
    }
    Wake(component);
}

void Lifecycle::Activated(GameObject& object) {
    if (Building()) {
        built_.push_back(&object);
        return;
    }
    WakeTree(object);
}

void Lifecycle::Deactivated(GameObject& object) { DeactivateTree(object); }

void Lifecycle::SetEnabled(Component& component, bool value) {
    if (component.enabled_ == value || &component == component.gameObject_->transform_) return;
    component.enabled_ = value;
    if (component.IsDestroyed()) return;
    if (value) {
        // A component that has not had Awake is left to Wake, which sees the new enabled_ value
        // and enables it after Awake.
        if (component.awoken_ && !component.live_ && component.gameObject_->activeInHierarchy()) Enable(component);
    } else if (component.live_) {
        Disable(component);
    }
}

// All components of an object are woken before its children. The children are copied only after
// those callbacks, so a child added by one of them is included.
void Lifecycle::WakeTree(GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    const Snapshot<Component> components(componentSnapshots_, object.components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
        // A callback may have deactivated or destroyed the object meanwhile.
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
        Wake(*components[i]);
    }
    const Snapshot<GameObject> children(childSnapshots_, object.children_);
    for (std::size_t i = 0; i < children.size(); ++i) WakeTree(*children[i]);
}

void Lifecycle::Wake(Component& c) {
    GameObject& object = *c.gameObject_;
    if (c.IsDestroyed() || !object.activeInHierarchy()) return;
    // The flag is set before the call, so an Awake that switches its own object off and on does
    // not run twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Everything is tested again, since Awake may have disabled or destroyed the component, or
    // already caused it to be enabled.
    if (c.enabled_ && !c.live_ && !c.IsDestroyed() && object.activeInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
    // Live, and in its registries, before OnEnable runs: if that callback disables the component,
    // SetEnabled finds live_ set and sends the matching OnDisable.
    c.live_ = true;
    for (std::uint64_t bits = c.kinds_; bits; bits &= bits - 1) {
        ComponentRegistry& registry = *kinds_[static_cast<std::size_t>(std::countr_zero(bits))].registry;
        if (registry.membership_ == ComponentRegistry::Membership::Live) registry.Join(c);
    }
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have switched the component off again. startQueued_ keeps one that is toggled
    // several times before its Start from being queued twice.
    if (c.live_ && !c.started_ && !c.startQueued_ && !c.IsDestroyed()) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
}

void Lifecycle::Disable(Component& c) {
    c.live_ = false;
    LeaveRegistries(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::DeactivateTree(GameObject& object) {
    if (object.IsDestroyed()) return;
    Scheduler& scheduler = runtime_.GetScheduler();
    const Snapshot<Component> components(componentSnapshots_, object.components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->IsDestroyed()) continue;
        // Routines stop even for components that are not live. Invokes are left alone here; Mark
        // cancels those as well.
        scheduler.StopAll(*c);
        // Activity is asked again for each component, because an earlier OnDisable may have
        // reactivated the object.
        if (c->live_ && !object.activeInHierarchy()) Disable(*c);
    }
    const Snapshot<GameObject> children(childSnapshots_, object.children_);
    for (std::size_t i = 0; i < children.size(); ++i) DeactivateTree(*children[i]);
}

void Lifecycle::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    // IsDestroyed answers true from here on, while the memory stays until ProcessDestroys.
    Mark(object);
    destroyQueue_.push_back({&object, nullptr});
}

void Lifecycle::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    if (&component == component.gameObject_->transform_) {
        Log::Warning("Destroy: the Transform of '" + component.gameObject_->name +
                     "' cannot be destroyed on its own; destroy the GameObject instead");
        return;
    }
    Mark(component);
    destroyQueue_.push_back({nullptr, &component});
}

// The whole subtree is marked, so a later Destroy of anything below returns early and adds no
// second queue entry.
void Lifecycle::Mark(GameObject& object) {
    object.MarkDestroyed();
    for (const auto& c : object.components_) Mark(*c);
    for (const auto& child : object.children_) Mark(*child);
}

void Lifecycle::Mark(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    // live_ is left as it was, so that the later destroy pass still knows the component is owed an
    // OnDisable.
    LeaveRegistries(component);
    Scheduler& scheduler = runtime_.GetScheduler();
    scheduler.StopAll(component);
    scheduler.CancelInvokes(component);
}

void Lifecycle::Unload(Scene& scene) {
    // Cleared before any callback, so that ObjectCreated destroys whatever an OnDisable or
    // OnDestroy creates in this scene.
    scene.loaded_ = false;
    // Callbacks may add roots to the scene, so the loop below walks a copy. All roots are marked
    // before the first callback runs.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots_) {
        if (!root->IsDestroyed()) Destroy(*root);
        roots.push_back(root.get());
    }
    for (GameObject* root : roots) {
        DisableForDestroy(*root);
        // Nothing is freed here. The queued entries go through ProcessDestroys, where live_ and
        // destroyNotified_ prevent repeated callbacks.
        NotifyDestroy(*root);
    }
}

// Runs over the whole tree before NotifyDestroy starts, so every OnDisable in it comes before its
// first OnDestroy. Unlike DeactivateTree, it does not ask whether the object is active.
void Lifecycle::DisableForDestroy(GameObject& object) {
    const Snapshot<Component> components(componentSnapshots_, object.components_);
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->live_) Disable(*components[i]);
    const Snapshot<GameObject> children(childSnapshots_, object.children_);
    for (std::size_t i = 0; i < children.size(); ++i) DisableForDestroy(*children[i]);
}

void Lifecycle::NotifyDestroy(GameObject& object) {
    const Snapshot<Component> components(componentSnapshots_, object.components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // A component that never had Awake gets no OnDestroy either. The Transform has to be
        // excluded by itself, since ComponentAdded sets its awoken_.
        if (c->awoken_ && !c->destroyNotified_ && c != object.transform_) {
            c->destroyNotified_ = true;
            Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    const Snapshot<GameObject> children(childSnapshots_, object.children_);
    for (std::size_t i = 0; i < children.size(); ++i) NotifyDestroy(*children[i]);
}

void Lifecycle::NotifyDestroy(Component& c) {
    if (c.live_) Disable(c);
    if (c.awoken_ && !c.destroyNotified_) {
        c.destroyNotified_ = true;
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Lifecycle::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        // Callbacks may destroy more things; those land in the emptied queue and form the next
        // batch.
        const std::vector<Pending> batch = std::exchange(destroyQueue_, {});
        for (const Pending& p : batch) {
            if (p.object) {
                DisableForDestroy(*p.object);
                NotifyDestroy(*p.object);
            } else {
                NotifyDestroy(*p.component);
            }
        }
        // Decide what to free before freeing anything: an entry below another destroyed
        // object goes with it (everything below a destroyed object is destroyed too).
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (const Pending& p : batch) {
            if (p.object) {
                // If A and its child B are both queued, only A is listed and B goes with it. When
                // a callback has just destroyed the parent, the parent is in the next batch and
                // takes the entry along then.
                if (!p.object->parent_ || !p.object->parent_->IsDestroyed()) objects.push_back(p.object);
            } else if (!p.component->gameObject_->IsDestroyed()) {
                components.push_back(p.component);
            }
        }
        // Has to come before the freeing: the test reads each component, and the lists must not
        // keep pointers to freed ones.
        PruneDestroyed();
        for (Component* c : components) Free(*c);
        Free(objects);
    }
}

void Lifecycle::Free(const std::vector<GameObject*>& objects) {
    // Each list that holds some of them is walked once: unloading a scene of thousands of
    // roots would otherwise move the rest of the list for every root.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Numbered from 1, because 0 means not in a batch. Objects A and B get 1 and 2 and end up
        // in owned[0] and owned[1].
        objects[i]->freeSlot_ = i + 1;
        lists.push_back(&GameObject::ListFor(objects[i]->parent_, *objects[i]->scene_));
    }
    // Sorting brings equal pointers together for unique. std::less gives a consistent order even
    // for pointers to unrelated lists.
    std::sort(lists.begin(), lists.end(), std::less<>());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // Out of their lists before any goes, then freed in the order given.
    std::vector<std::unique_ptr<GameObject>> owned(objects.size());
    for (auto* list : lists) {
        for (auto& entry : *list) {
            const std::size_t slot = entry->freeSlot_;
            // The number alone is not trusted: the batch must hold this very object at that place
            // before ownership moves.
            if (slot != 0 && slot <= objects.size() && objects[slot - 1] == entry.get()) owned[slot - 1] = std::move(entry);
        }
        std::erase(*list, nullptr);
    }
    for (auto& object : owned) object.reset();
}

// The component leaves the list before its destructor runs, so that destructor sees components_
// without it.
void Lifecycle::Free(Component& component) {
    auto& list = component.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void Lifecycle::PruneDestroyed() {
    const auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
    std::erase_if(components_, destroyed);
    std::erase_if(pendingStarts_, destroyed);
    for (const Kind& kind : kinds_) kind.registry->Prune();
}

// Null runs all waiting Starts; otherwise only those of one scene, and the rest stay queued in
// their order. A Start queued during the batch waits for the next call.
void Lifecycle::RunStarts(const Scene* only) {
    std::vector<Component*> batch;
    if (!only) {
        batch.swap(pendingStarts_);
    } else {
        std::vector<Component*> others;
        for (Component* c : pendingStarts_) (c->gameObject_->scene_ == only ? batch : others).push_back(c);
        pendingStarts_.swap(others);
    }
    // Cleared first, so that a component switched off and on again by an earlier Start is
    // queued afresh and still starts once.
    for (Component* c : batch) c->startQueued_ = false;
    for (Component* c : batch) {
        // One that was switched off is skipped with started_ still false, so Enable can queue it
        // again later.
        if (c->IsDestroyed() || !c->live_ || c->started_) continue;
        c->started_ = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
}

void Lifecycle::RunUpdates() {
    // The LateUpdate pass walks who was there now: one that started later in the frame (a
    // scene loaded from an Update) gets its first LateUpdate after its first Update.
    if (lateUpdates_->passes_ == 0) lateUpdates_->Settle();
    updates_->ForEach<Component>([](Component& c) {
        // A component can be live before its Start has run; until then it gets no Update.
        if (c.started_) Guard(c, "Update", [&] { c.Update(); });
    });
}

void Lifecycle::RunFixedUpdates() {
    fixedUpdates_->ForEach<Component>([](Component& c) {
        if (c.started_) Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); });
    });
}

void Lifecycle::RunLateUpdates() {
    // Relies on the membership settled in RunUpdates, so that has to run earlier in the frame.
    lateUpdates_->ForEachUnsettled<Component>([](Component& c) {
        if (c.started_) Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
}

void Lifecycle::BroadcastApplicationPause(bool paused) {
    // A callback may add components and move the original list, hence the copy. The tests come
    // right before each call, as an earlier callback may have changed the answer. enabled_ is not
    // among them, so disabled components hear it too.
    const std::vector<Component*> pass = components_;
    for (Component* c : pass) {
        if (c->IsDestroyed() || !c->awoken_ || !c->Overrides(Hook::OnApplicationPause)) continue;
        if (!c->gameObject_->activeInHierarchy()) continue;
        Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

// Quitting is rare, so it needs no hook bit: every awake component of an active object hears it.
void Lifecycle::BroadcastApplicationQuit() {
    const std::vector<Component*> pass = components_;
    for (Component* c : pass) {
        if (c->IsDestroyed() || !c->awoken_ || !c->gameObject_->activeInHierarchy()) continue;
        Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

std::string Lifecycle::Describe(const Component& component) {
    // typeid on a reference gives the component's actual class.
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangled text is allocated with malloc and so is released with free. If demangling
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    const std::string type = status == 0 && demangled ? demangled.get() : mangled;
    return "'" + component.gameObject_->name + "' (" + type + ")";
}

}
