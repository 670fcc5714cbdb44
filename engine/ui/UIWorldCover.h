#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <utility>

namespace engine::ui {

// Marks a panel that covers the world (a window over the map, a dialog): while it is enabled on
// an active object and one of its items (its direct children) is active, the widgets kept over
// points of the world (UIFollowTarget) hide what they hold, so that nothing placed in the world
// is drawn or tapped through the panel.
class UIWorldCover : public Behaviour {
public:
    // The cover of the window this one is a part of (a menu's tabs beside the menu), or none:
    // the parts of one window stand together and count as one.
    Ref<UIWorldCover> partOf;

    bool covering() const;
    // The cover that names the window this one belongs to: the end of the partOf links.
    const UIWorldCover& window() const;
    UIWorldCover& window() { return const_cast<UIWorldCover&>(std::as_const(*this).window()); }
    // Whether a cover of the current runtime covers the world, as the frame's late update finds
    // it (the world's widgets ask there; the answer is worked out once a frame).
    static bool WorldCovered();
};

}
