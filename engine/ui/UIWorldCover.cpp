#include "engine/ui/UIWorldCover.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"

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

bool UIWorldCover::WorldCovered() {
    return Findable<UIWorldCover>::First([](const UIWorldCover& cover) { return cover.covering(); }) != nullptr;
}

}
