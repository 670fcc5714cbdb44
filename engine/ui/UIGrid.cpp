/*
 * Reposition counts cells separately from child indices, so skipped children leave no gap, and
 * LateUpdate runs it when repositionNow is set.
 */
#include "engine/ui/UIGrid.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void UIGrid::Reposition() {
    repositionNow = false;
    Transform& self = transform();
    int cell = 0;
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.GetChild(i);
        if (!child || child->IsDestroyed() || child->gameObject().IsDestroyed()) continue;
        if (hideInactive && !child->gameObject().activeSelf()) continue;
        // With maxPerLine 3, the fifth placed child has cell 4, so along and across are both 1;
        // Horizontal puts it at (cellWidth, -cellHeight).
        const int along = maxPerLine > 0 ? cell % maxPerLine : cell;
        const int across = maxPerLine > 0 ? cell / maxPerLine : 0;
        const Vector3 old = child->localPosition();
        if (arrangement == Arrangement::Horizontal)
            child->SetLocalPosition({cellWidth * static_cast<float>(along), -cellHeight * static_cast<float>(across), old.z});
        else
            child->SetLocalPosition({cellWidth * static_cast<float>(across), -cellHeight * static_cast<float>(along), old.z});
        ++cell;
    }
}

void UIGrid::LateUpdate() {
    if (repositionNow) Reposition();
}

}
