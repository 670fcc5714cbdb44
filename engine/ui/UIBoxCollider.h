#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// The touch area of a widget: a rectangle in its object's local space. A size of zero takes
// the rectangle of the widget on the same object. Disabled, it takes no touches.
class UIBoxCollider : public Behaviour {
public:
    Vector2 center;
    Vector2 size;

    Rect localRect() const;
    // Whether a point of the world's x-y plane falls inside the area as placed now.
    bool ContainsWorldPoint(Vector2 world) const;
};

}
