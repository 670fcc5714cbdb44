#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Lays its children out in cells, in child order: along a row (or a column) up to
// maxPerLine cells (0: one line), then the next line below (or to the right). Children
// that are destroyed, even if not freed yet, and inactive ones when hideInactive is set,
// take no cell. Reposition places them now; repositionNow asks for it at LateUpdate.
class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool repositionNow = false;

    void Reposition();
    void LateUpdate() override;
};

}
