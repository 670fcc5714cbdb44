#include "engine/ui/UIWorldCover.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <cstdint>

namespace engine::ui {

bool UIWorldCover::covering() const {
    if (!isActiveAndEnabled()) return false;
    const Transform& panel = transform();
    for (int i = 0; i < panel.childCount(); ++i)
        if (const Transform* item = panel.GetChild(i);
            item && !item->gameObject().IsDestroyed() && item->gameObject().activeInHierarchy())
            return true;
    return false;
}

const UIWorldCover& UIWorldCover::window() const {
    const UIWorldCover* at = this;
    // A few links at most; the bound keeps a loop the scene made from hanging the game.
    for (int links = 0; links < 8 && at->partOf && at->partOf.Get() != at; ++links) at = at->partOf.Get();
    return *at;
}

namespace {
// The last answer and the frame it was worked out in.
struct CoveredInFrame {
    std::int64_t frame = -1;
    bool covered = false;
};
}

// Every widget of the world asks in its late update, when the covers stand still: the covers are
// walked once a frame, not once a widget.
bool UIWorldCover::WorldCovered() {
    Runtime& runtime = Runtime::Current();
    auto& last = runtime.Single<CoveredInFrame>();
    const std::int64_t frame = runtime.GetTime().frameCount();
    if (last.frame != frame) {
        last.covered = Findable<UIWorldCover>::First([](const UIWorldCover& cover) { return cover.covering(); }) != nullptr;
        last.frame = frame;
    }
    return last.covered;
}

}
