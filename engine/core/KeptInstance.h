#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// The one live copy of a component that a runtime has one of: a part kept across scene
// loads (a copy that a later scene brings along removes itself), or a scene holder that
// others reach as its Instance. The registration is a single instance of the runtime; when a
// full reset has dropped it, the copy is found again in the active or the kept scene.
template <class T>
class KeptInstance {
public:
    // The registered live copy; nullptr outside a runtime, before one registered and once
    // it is gone.
    static T* Get() {
        Runtime* rt = Runtime::CurrentOrNull();
        return rt ? rt->Single<KeptInstance>().instance_.Get() : nullptr;
    }
    // The same, else the first live copy in the active or the kept scene (then registered):
    // what a kept part's callers use, so that a reset registry does not lose the part.
    static T* Find() {
        Runtime* rt = Runtime::CurrentOrNull();
        if (!rt) return nullptr;
        KeptInstance& slot = rt->Single<KeptInstance>();
        if (!slot.instance_) {
            // Asked every frame, also where there is no copy: the lookup walks only the copies.
            if (!slot.copies_)
                slot.copies_ = &rt->GetLifecycle().template Registry<T>(ComponentRegistry::Membership::Findable);
            slot.instance_ = Ref<T>(slot.copies_->template First<T>());
        }
        return slot.instance_.Get();
    }

    // Registers this copy: a holder woken later takes over from the one before.
    static void Set(T& component) { Slot(component).instance_ = Ref<T>(&component); }

    // For the part kept across loads, from its Awake. When another live copy exists, this
    // copy's object is destroyed and the answer is false. Otherwise the copy is registered,
    // its object (when a root; a child goes with its root) is kept across loads, and the
    // answer is true.
    static bool Claim(T& component) {
        Runtime::Scope scope(component.runtime());
        Ref<T>& registered = Slot(component).instance_;
        T* other = registered.Get() != &component ? registered.Get() : nullptr;
        if (!other)
            for (T* found : Object::FindObjectsOfType<T>())
                if (found != &component) {
                    other = found;
                    break;
                }
        if (other) {
            registered = Ref<T>(other);
            Object::Destroy(&component.gameObject());
            return false;
        }
        registered = Ref<T>(&component);
        if (!component.transform().parent()) Object::DontDestroyOnLoad(component.gameObject());
        return true;
    }

private:
    static KeptInstance& Slot(T& component) { return component.runtime().template Single<KeptInstance>(); }

    Ref<T> instance_;
    ComponentRegistry* copies_ = nullptr;  // what a scene-wide find of T sees
};

}
