/*
 * Keeps the fill within 0..1, so 1.4 is stored as 1.
 */
#include "engine/ui/UISprite.h"

#include "engine/math/Mathf.h"

namespace engine::ui {

void UISprite::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

}
