/*
 * Writes the widget's colour from the unclamped factor; without a widget a step does nothing.
 */
#include "engine/ui/TweenColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

void TweenColor::OnUpdate(float factor, bool) {
    if (auto* widget = GetComponent<UIWidget>()) widget->color = Color::LerpUnclamped(from, to, factor);
}

}
