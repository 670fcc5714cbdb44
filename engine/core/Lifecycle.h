#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scene;

// Engine-internal: when each component gets its lifecycle callbacks. It keeps the runtime's
// components in creation order, the start queue, the builds in progress and the destroy
// queue. Every pass walks a list taken when the pass begins and skips destroyed entries;
// nothing is freed except in ProcessDestroys, so such lists stay valid through a pass.
class Lifecycle {
public:
    explicit Lifecycle(Runtime& runtime);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    const std::vector<Component*>& Components() const { return components_; }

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
    void RunLateUpdates();
    void BroadcastApplicationPause(bool paused);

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
    void Free(GameObject& object);
    void Free(Component& component);
    void PruneDestroyed();

    Runtime& runtime_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> framePass_;  // from the Update pass to the LateUpdate pass
    std::vector<GameObject*> built_;
    std::vector<Pending> destroyQueue_;
    int buildDepth_ = 0;
};

}
