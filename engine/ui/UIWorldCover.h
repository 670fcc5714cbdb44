#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Marks a panel that covers the world (a window over the map, a dialog): while it is enabled on
// an active object and one of its items (its direct children) is active, the widgets kept over
// points of the world (UIFollowTarget) hide what they hold, so that nothing placed in the world
// is drawn or tapped through the panel.
class UIWorldCover : public Behaviour {
public:
    bool covering() const;
    // Whether a cover of the current runtime covers the world now.
    static bool WorldCovered();
};

}
