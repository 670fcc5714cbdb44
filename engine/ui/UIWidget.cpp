/*
 * Works out a widget's drawn alpha, visibility, rectangle and panel depth from its own fields and
 * the panels found above it.
 */
#include "engine/ui/UIWidget.h"

#include "engine/ui/UIPanel.h"

namespace engine::ui {

float UIWidget::finalAlpha() const {
    float a = color.a;
    // The walk starts at the widget's own object, so a panel there counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* panel = t->GetComponent<UIPanel>()) a *= panel->alpha;
    return a;
}

bool UIWidget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.001f; }

Rect UIWidget::localRect() const { return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y); }

int UIWidget::panelDepth() const {
    const auto* panel = GetComponentInParent<UIPanel>(true);
    return panel ? panel->depth : 0;
}

}
