#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scene;

// Engine-internal: when each component gets its lifecycle callbacks. It keeps the runtime's
// components in creation order, the registries of the components each engine step walks
// (those that override Update or LateUpdate, and those of a type a step asks for), the start
// queue, the builds in progress and the destroy queue. Every pass walks the list as it stood
// when the pass began and skips destroyed entries; nothing is freed except in
// ProcessDestroys, so such lists stay valid through a pass.
class Lifecycle {
public:
    explicit Lifecycle(Runtime& runtime);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    const std::vector<Component*>& Components() const { return components_; }

    // The registry of the components that are a T (T may be an interface): those enabled on
    // an active object, or with Findable what a scene-wide find sees. Made on first use from
    // the components there are, then kept up to date; a step asks for it once and keeps it.
    template <class T>
    ComponentRegistry& Registry(ComponentRegistry::Membership membership = ComponentRegistry::Membership::Live) {
        return RegistryFor(typeid(T), membership, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
    }
    // Calls call(component) for the components of the object whose class overrides the hook,
    // over the components it had when the call began; destroyed ones are skipped.
    template <class F>
    static void ForEachOverriding(GameObject& object, Hook hook, F&& call);

    // A scene or template builder is running: objects made now wake together when the
    // outermost build ends (Awake, then OnEnable, depth first in creation order).
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    // The object AddComponent is making a component for (read by Component's constructor).
    GameObject* constructingOwner = nullptr;

    void ObjectCreated(GameObject& object);
    void ComponentAdded(Component& component);
    // The object became active, or inactive, in the hierarchy.
    void Activated(GameObject& object);
    void Deactivated(GameObject& object);
    void SetEnabled(Component& component, bool value);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Unloading a scene: its objects are marked and get OnDisable and OnDestroy now; they
    // are freed with the other destroyed objects at the end of the frame.
    void Unload(Scene& scene);
    // End of frame: OnDisable and OnDestroy for what was destroyed, then it is freed.
    void ProcessDestroys();

    // Start for the queued components (only those of one scene, when given).
    void RunStarts(const Scene* only = nullptr);
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Runs a callback of a component; an exception is logged, not passed on, so that one
    // faulty component does not stop the frame for the others.
    template <class F>
    static void Guard(const Component& component, const char* callback, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string(callback) + " of " + Describe(component) + " threw: " + e.what());
        }
    }
    // "'Name' (TypeName)", for log lines.
    static std::string Describe(const Component& component);

private:
    struct Pending {
        GameObject* object = nullptr;
        Component* component = nullptr;
    };
    struct Kind {
        const std::type_info* type;  // none for the registries of a hook
        std::unique_ptr<ComponentRegistry> registry;
    };

    ComponentRegistry& RegistryFor(const std::type_info& type, ComponentRegistry::Membership membership,
                                   ComponentRegistry::Select select);
    ComponentRegistry& AddRegistry(const std::type_info* type, ComponentRegistry::Membership membership,
                                   ComponentRegistry::Select select);
    // The component may have stopped being a member of its registries.
    void LeaveRegistries(Component& component);

    void WakeTree(GameObject& object);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void DeactivateTree(GameObject& object);
    void Mark(GameObject& object);
    void Mark(Component& component);
    void DisableForDestroy(GameObject& object);
    void NotifyDestroy(GameObject& object);
    void NotifyDestroy(Component& component);
    // Frees the objects in the order given, each with everything below it.
    void Free(const std::vector<GameObject*>& objects);
    void Free(Component& component);
    void PruneDestroyed();

    Runtime& runtime_;
    std::vector<Component*> components_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Kind> kinds_;
    ComponentRegistry* updates_;
    ComponentRegistry* fixedUpdates_;
    // Settled when the Update pass begins: a component gets its first LateUpdate after its first Update.
    ComponentRegistry* lateUpdates_;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> built_;
    std::vector<Pending> destroyQueue_;
    // Where the tree walks keep their copies of an object's lists (see Snapshot).
    std::vector<Component*> componentSnapshots_;
    std::vector<GameObject*> childSnapshots_;
    int buildDepth_ = 0;
};

template <class F>
void Lifecycle::ForEachOverriding(GameObject& object, Hook hook, F&& call) {
    // By index up to the count there was: what a callback adds waits, and nothing is freed
    // before the end of the frame.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.IsDestroyed() && c.Overrides(hook)) call(c);
    }
}

}
