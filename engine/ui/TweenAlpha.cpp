/*
 * Turns the factor into an alpha and can read the current one back, both ways asking for a widget
 * before a panel.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

float TweenAlpha::value() const {
    if (const auto* widget = GetComponent<UIWidget>()) return widget->alpha();
    if (const auto* panel = GetComponent<UIPanel>()) return panel->alpha;
    // With neither present, the start value stands in.
    return from;
}

void TweenAlpha::OnUpdate(float factor, bool) {
    const float a = from + (to - from) * factor;
    if (auto* widget = GetComponent<UIWidget>()) widget->SetAlpha(a);
    else if (auto* panel = GetComponent<UIPanel>()) panel->alpha = a;
}

}
