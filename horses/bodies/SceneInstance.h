#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

// The scene component of type T that registered itself last in the current runtime, for
// the holders that scenes make one of and that other components reach as their Instance.
// It reads empty once that component is destroyed.
template <class T>
class SceneInstance {
public:
    static T* Get() { return engine::Runtime::Current().Single<SceneInstance<T>>().instance.Get(); }
    static void Set(T& component) {
        engine::Runtime::Current().Single<SceneInstance<T>>().instance = engine::Ref<T>(component);
    }

    engine::Ref<T> instance;
};
