/*
 * Carries out construction, destruction and scene keeping for objects, and manages the slots that
 * Ref checks. Constructing an object takes a slot in the current runtime's table, so a runtime
 * must be current by then; the destructor gives the slot back. Between the two, marking makes Refs
 * read empty while the object is still in memory. Destroy itself frees nothing: it picks the
 * runtime and hands the target to its scheduler or lifecycle.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Templates.h"

namespace engine {

Object::Object() : table_(&Runtime::Current().Objects()), index_(table_->Add(this)) {}

Object::~Object() { table_->Remove(index_); }

void Object::MarkDestroyed() { table_->Mark(index_); }

void Object::Destroy(Object* target, double delay) {
    if (!target || target->IsDestroyed()) return;
    auto* object = dynamic_cast<GameObject*>(target);
    auto* component = object ? nullptr : dynamic_cast<Component*>(target);
    // A game object or component is destroyed through the runtime it belongs to, which need not be
    // the current one. Any other kind of object falls back to the current runtime.
    Runtime& runtime = object ? *object->runtime_ : component ? *component->gameObject().runtime_ : Runtime::Current();
    Runtime::Scope scope(runtime);
    if (delay > 0.0) {
        runtime.GetScheduler().DestroyLater(*target, delay);
    } else if (object) {
        runtime.GetLifecycle().Destroy(*object);
    } else if (component) {
        runtime.GetLifecycle().Destroy(*component);
    } else {
        target->MarkDestroyed();
    }
}

void Object::DontDestroyOnLoad(Object& target) {
    GameObject* object = dynamic_cast<GameObject*>(&target);
    if (!object)
        if (auto* component = dynamic_cast<Component*>(&target)) object = &component->gameObject();
    if (!object) {
        Log::Warning("DontDestroyOnLoad: only game objects and components can be kept across loads");
        return;
    }
    if (object->IsDestroyed()) return;
    Runtime::Scope scope(*object->runtime_);
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad: '" + object->name +
                     "' is not a root object; only root objects are kept across loads");
        return;
    }
    Scene& kept = object->runtime_->GetSceneManager().KeptScene();
    if (object->scene_ == &kept) return;
    auto& from = GameObject::ListFor(nullptr, *object->scene_);
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() != object) continue;
        // The list owns its objects, so the pointer is moved out first; otherwise erase would free
        // the object. Erase also invalidates the iterator, which is why the loop stops after the
        // move.
        std::unique_ptr<GameObject> owned = std::move(*it);
        from.erase(it);
        GameObject::ListFor(nullptr, kept).push_back(std::move(owned));
        break;
    }
    // This comes last because the search above needs the object's old scene to find the list that
    // owns it.
    object->SetSceneOfTree(kept);
}

GameObject* Object::Instantiate(std::string_view templateName, Transform* parent) {
    return Runtime::Current().GetTemplates().Instantiate(templateName, parent);
}

GameObject* Object::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Runtime::Current().GetTemplates().Instantiate(templateName, position, rotation, parent);
}

std::uint32_t ObjectTable::Add(Object* object) {
    std::uint32_t index;
    // The slot freed last is reused first: if slot 1 was the last one removed, the next Add
    // returns 1. Its generation stays as Remove left it, so Refs to the old occupant do not match
    // the new one.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = object;
    s.marked = false;
    return index;
}

void ObjectTable::Remove(std::uint32_t index) {
    Slot& s = slots_[index];
    s.object = nullptr;
    s.marked = false;
    ++s.generation;  // every Ref to the old occupant now fails its check
    free_.push_back(index);
}

}
