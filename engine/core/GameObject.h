#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Lifecycle;
class Scene;
class Transform;

namespace detail {
// The component as a T, or nullptr. A final T is told by one type comparison, without the
// walk over the component's bases that a refused dynamic_cast makes.
template <class T>
T* As(Component* component) {
    if constexpr (std::is_final_v<T>)
        if (typeid(*component) != typeid(T)) return nullptr;
    return dynamic_cast<T*>(component);
}
}

// An object in a scene: a name, a tag, a layer, an active flag, a Transform that places it
// in the hierarchy, and its components in the order added. It owns its children and its
// components; its scene (or its parent) owns it.
class GameObject final : public Object {
public:
    // A new object under parent, or a root of the scene being built (else the active scene).
    // Outside a scene or template builder it is awake at once.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // A layer outside 0..31 is refused with a log line.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs Awake/OnEnable or OnDisable at once for the objects whose state changes, depth
    // first; deactivation stops the routines of every component below.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // The runtime the object lives in.
    Runtime& runtime() const { return *runtime_; }
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Made with its constructor arguments; outside a builder, Awake and OnEnable run inside
    // the call when the object is active.
    template <class T, class... A>
    T& AddComponent(A&&... args);

    // The finds skip destroyed components and objects. T may be an interface.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object and then its children depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Scene-wide finds over the active scene and the kept scene; inactive objects are not
    // found. A name with '/' is a path ("a/b/c"; a leading '/' makes "a" a root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Engine use: calls visit(object) for this object and then its descendants, depth
    // first in child order, skipping destroyed ones (and inactive ones unless asked);
    // stops when visit returns true.
    bool VisitTree(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Object;

    GameObject(Runtime& runtime, std::string name);
    Lifecycle& lifecycle() const;
    // Takes the component made in AddComponent's scope into the object.
    void Attach(std::unique_ptr<Component> component);
    // The list that owns an object with that parent in that scene: the parent's children or
    // the scene's roots.
    static std::vector<std::unique_ptr<GameObject>>& ListFor(GameObject* parent, Scene& scene);
    // Sets the scene of this object and every object below it.
    void SetSceneOfTree(Scene& scene);

    // Makes the object being built the owner of the components made in its scope.
    class ConstructionScope {
    public:
        explicit ConstructionScope(GameObject& owner);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Runtime::Scope current_;
        GameObject*& slot_;
        GameObject* previousOwner_;
    };

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    std::size_t freeSlot_ = 0;  // while being freed: its place in the batch, from 1
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent makes components");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    std::unique_ptr<T> made;
    {
        ConstructionScope scope(*this);
        made = std::make_unique<T>(std::forward<A>(args)...);
    }
    T& result = *made;
    static_cast<Component&>(result).hooks_ = detail::HooksOf<T>();
    Attach(std::move(made));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* found = detail::As<T>(c.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = detail::As<T>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->VisitTree(includeInactive, [&](GameObject& object) {
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<GameObject*>(this)->VisitTree(includeInactive, [&](GameObject& object) {
        for (T* t : object.GetComponents<T>()) found.push_back(t);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

namespace detail {
// The current runtime's components in creation order (including destroyed ones).
const std::vector<Component*>& AllComponents();
bool IsFindable(const Component& component);
}

template <class T>
T* Object::FindObjectOfType() {
    for (Component* c : detail::AllComponents())
        if (detail::IsFindable(*c))
            if (T* found = detail::As<T>(c)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* c : detail::AllComponents())
        if (detail::IsFindable(*c))
            if (T* t = detail::As<T>(c)) found.push_back(t);
    return found;
}

}

#include "engine/core/Transform.h"
