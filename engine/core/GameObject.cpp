/*
 * Builds game objects, links them into the hierarchy and answers searches by name, path or tag.
 * Create and Attach first give an owning list the new object or component, then tell the runtime's
 * Lifecycle, which may run callbacks before the call returns. Searches go through VisitTree, which
 * prunes inactive and destroyed branches. An object stays bound to one runtime, and a child takes
 * its parent's.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name) : name(std::move(name)), runtime_(&runtime) {}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    Runtime& runtime = parentObject ? *parentObject->runtime_ : Runtime::Current();
    Runtime::Scope scope(runtime);
    std::unique_ptr<GameObject> made(new GameObject(runtime, std::move(name)));
    GameObject& object = *made;
    {
        // Naming the owner in the lifecycle's slot has to come before the Transform is
        // constructed.
        ConstructionScope construction(object);
        auto transform = std::make_unique<Transform>();
        object.transform_ = transform.get();
        object.components_.push_back(std::move(transform));
    }
    Lifecycle& lifecycle = runtime.GetLifecycle();
    // transform_ is already set here, because ComponentAdded compares against it to tell the
    // Transform from components that have callbacks.
    lifecycle.ComponentAdded(*object.transform_);
    Scene& scene = parentObject ? parentObject->scene() : runtime.GetSceneManager().GetActiveScene();
    object.parent_ = parentObject;
    object.scene_ = &scene;
    // Moving the pointer into the list does not move the object, so the reference stays good.
    // parent_ and scene_ are set before ObjectCreated, which reads both to decide whether the
    // object may live.
    ListFor(parentObject, scene).push_back(std::move(made));
    lifecycle.ObjectCreated(object);
    return object;
}

GameObject::~GameObject() {
    // Children first, then components newest first, so that what is freed last (the
    // Transform) is still there for the destructors of the others.
    while (!children_.empty()) {
        // The child is taken off the list before it dies at the end of this pass, so its
        // destructor never meets a half-freed entry in children_.
        std::unique_ptr<GameObject> child = std::move(children_.back());
        children_.pop_back();
    }
    while (!components_.empty()) {
        std::unique_ptr<Component> component = std::move(components_.back());
        components_.pop_back();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Runtime::Scope scope(*runtime_);
        Log::Warning("SetLayer: layer " + std::to_string(layer) + " of '" + name + "' is outside 0..31; refused");
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    Runtime::Scope scope(*runtime_);
    // Taken before the flag changes, so the two states can be compared. Under an inactive parent
    // both are false and no callback runs; the new flag takes effect when the parent is activated.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    // A destroyed object keeps the new flag but gets no callbacks from it.
    if (IsDestroyed()) return;
    const bool isActive = activeInHierarchy();
    if (wasActive && !isActive) lifecycle().Deactivated(*this);
    else if (!wasActive && isActive) lifecycle().Activated(*this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view path = nameOrPath;
    const bool rootOnly = path.starts_with('/');
    if (rootOnly) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    // For "/a/b/c" rootOnly is true, head is "a" and rest is "b/c". Without a slash, substr takes
    // the whole path as head.
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);

    GameObject* found = nullptr;
    const auto matches = [&](GameObject& object) {
        if (object.name != head) return false;
        if (slash == std::string_view::npos) {
            found = &object;
            return true;
        }
        // A match on head alone is not enough. When the rest is not found below, or is inactive,
        // the search goes on, since another object may share the name.
        Transform* below = object.transform().Find(rest);
        if (below && below->gameObject().activeInHierarchy()) {
            found = &below->gameObject();
            return true;
        }
        return false;
    };
    for (Scene* scene : Runtime::Current().GetSceneManager().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (rootOnly) {
                // Only the root itself is tried, without VisitTree, so its activity is checked
                // here.
                if (root->activeInHierarchy() && matches(*root)) return found;
            } else if (root->VisitTree(false, matches)) {
                return found;
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (Scene* scene : Runtime::Current().GetSceneManager().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->VisitTree(false, [&](GameObject& object) {
                    if (object.tag != tag) return false;
                    found = &object;
                    return true;
                }))
                return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (Scene* scene : Runtime::Current().GetSceneManager().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            root->VisitTree(false, [&](GameObject& object) {
                if (object.tag == tag) found.push_back(&object);
                // Returning false keeps the walk going, so every match is collected.
                return false;
            });
    return found;
}

// Skipping an object skips its whole subtree. The recursion walks children_ directly, so visit
// must not add or remove children.
bool GameObject::VisitTree(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return false;
    if (visit(*this)) return true;
    for (const auto& child : children_)
        if (child->VisitTree(includeInactive, visit)) return true;
    return false;
}

Lifecycle& GameObject::lifecycle() const { return runtime_->GetLifecycle(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Runtime::Scope scope(*runtime_);
    // The reference is taken before the move empties the pointer. The component is in the list
    // before ComponentAdded, so its own Awake can already find it through GetComponent.
    Component& added = *component;
    components_.push_back(std::move(component));
    lifecycle().ComponentAdded(added);
}

// Create and Lifecycle::Free both ask here, so an object is removed from the same kind of list it
// was put in.
std::vector<std::unique_ptr<GameObject>>& GameObject::ListFor(GameObject* parent, Scene& scene) {
    return parent ? parent->children_ : scene.roots_;
}

void GameObject::SetSceneOfTree(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) child->SetSceneOfTree(scene);
}

// previousOwner_ copies the slot before the body overwrites it. A constructor that builds another
// object therefore gets its own owner back afterwards.
GameObject::ConstructionScope::ConstructionScope(GameObject& owner)
    : current_(*owner.runtime_), slot_(owner.runtime_->GetLifecycle().constructingOwner), previousOwner_(slot_) {
    slot_ = &owner;
}

GameObject::ConstructionScope::~ConstructionScope() { slot_ = previousOwner_; }

namespace detail {
// A reference to the lifecycle's own list, not a copy: adding components while walking it can
// invalidate the walk.
const std::vector<Component*>& AllComponents() { return Runtime::Current().GetLifecycle().Components(); }

bool IsFindable(const Component& component) {
    return !component.IsDestroyed() && component.gameObject().activeInHierarchy();
}
}

}
