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

bool UIWorldCover::WorldCovered() {
    return Findable<UIWorldCover>::First([](const UIWorldCover& cover) { return cover.covering(); }) != nullptr;
}

}
