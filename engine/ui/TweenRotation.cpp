/*
 * Blends the angles before building the quaternion, so 0 to 360 makes a full turn.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void TweenRotation::OnUpdate(float factor, bool) {
    transform().SetLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(from, to, factor)));
}

}
