/*
 * SetValue clamps and passes on to SetValueUnclamped, which alone stores the value.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/UISprite.h"

#include <cmath>

namespace engine::ui {

void UIProgressBar::SetValue(float value) { SetValueUnclamped(Mathf::Clamp01(value)); }

void UIProgressBar::SetValueUnclamped(float value) {
    // NaN never equals itself, so it would defeat the unchanged check below.
    if (!std::isfinite(value)) value = 0.0f;
    if (value == value_) return;
    value_ = value;
    if (UISprite* fg = foreground.Get()) fg->SetFillAmount(value_);
    onChange.Execute();
}

}
