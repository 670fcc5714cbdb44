/*
 * Places the object on the line through from and to, past the ends when factor leaves 0 to 1.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void TweenPosition::OnUpdate(float factor, bool) {
    const Vector3 value = Vector3::LerpUnclamped(from, to, factor);
    if (worldSpace) transform().SetPosition(value);
    else transform().SetLocalPosition(value);
}

}
