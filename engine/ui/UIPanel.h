#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Groups widgets: its alpha multiplies into every widget below it, its depth sorts its
// widgets as a whole, and the clip offset is how far its content has scrolled.
class UIPanel : public Behaviour {
public:
    float alpha = 1.0f;
    int depth = 0;
    Vector2 clipOffset;
};

}
