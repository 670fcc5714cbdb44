/*
 * Taps and direct calls both end in SetValue, which drops unchanged values and updates state and
 * mark before onChange runs.
 */
#include "engine/ui/UIToggle.h"

#include "engine/ui/UIWidget.h"

namespace engine::ui {

void UIToggle::SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    if (UIWidget* mark = checkmark.Get()) mark->SetAlpha(value_ ? 1.0f : 0.0f);
    onChange.Execute();
}

void UIToggle::OnClick() {
    if (isActiveAndEnabled()) SetValue(!value_);
}

}
