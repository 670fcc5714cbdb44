#include "core/flow/StateDDOL.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

namespace {

struct StateDDOLInstance {
    engine::Ref<StateDDOL> instance;
};

}

StateDDOL* StateDDOL::Instance() {
    auto* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto& single = rt->Single<StateDDOLInstance>();
    if (!single.instance) single.instance = engine::Ref<StateDDOL>(engine::Object::FindObjectOfType<StateDDOL>());
    return single.instance.Get();
}

void StateDDOL::Awake() {
    auto& single = runtime().Single<StateDDOLInstance>();
    // The registry may have been dropped by a full reset while the kept object lives on, so
    // the kept scene is asked as well.
    for (auto* other : FindObjectsOfType<StateDDOL>())
        if (other != this) {
            Destroy(gameObject());
            return;
        }
    single.instance = engine::Ref<StateDDOL>(this);
    DontDestroyOnLoad(gameObject());
}

}
