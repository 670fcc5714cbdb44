#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {

// The components of type T that a scene-wide find sees (not destroyed, on an active object),
// in creation order, kept by the current runtime: for the few types that game code looks up
// every frame (the main camera), so that such a lookup walks them and not every component,
// and allocates nothing.
template <class T>
class Findable {
public:
    explicit Findable(Runtime& runtime)
        : registry_(runtime.GetLifecycle().Registry<T>(ComponentRegistry::Membership::Findable)) {}

    // The earliest made that matches, or nullptr.
    template <class P>
    static T* First(P&& matches) {
        T* found = nullptr;
        ForEach([&](T& t) {
            if (!found && matches(t)) found = &t;
        });
        return found;
    }
    template <class F>
    static void ForEach(F&& visit) {
        Runtime::Current().Single<Findable<T>>().registry_.template ForEach<T>(visit);
    }

private:
    ComponentRegistry& registry_;
};

}
