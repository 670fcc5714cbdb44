/*
 * Sets the local scale from the unclamped factor, so an overshoot goes past to.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void TweenScale::OnUpdate(float factor, bool) { transform().SetLocalScale(Vector3::LerpUnclamped(from, to, factor)); }

}
