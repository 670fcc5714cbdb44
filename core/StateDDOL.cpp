/*
 * Keeps one StateDDOL per runtime across scene loads: the first to awake registers itself, and a
 * later one destroys its own game object.
 */
#include "core/StateDDOL.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

namespace {

struct StateDDOLInstance {
    engine::Ref<StateDDOL> instance;
};

}

// Null when no runtime is current or none has registered yet.
StateDDOL* StateDDOL::Instance() {
    auto* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Single<StateDDOLInstance>().instance.Get() : nullptr;
}

void StateDDOL::Awake() {
    auto& single = runtime().Single<StateDDOLInstance>();
    if (single.instance && single.instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    single.instance = engine::Ref<StateDDOL>(this);
    DontDestroyOnLoad(gameObject());
}

}
