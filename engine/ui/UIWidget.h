#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Base of everything a renderer would draw under the UI root: depth (higher draws on top
// within a panel), colour with alpha, size and pivot in UI units.
class UIWidget : public Behaviour {
public:
    int depth = 0;
    Color color = Color::white;
    Vector2 size{100.0f, 100.0f};
    // Where the object's position sits in the rectangle: (0, 0) bottom left, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    // The alpha as drawn: the widget's own times that of every panel above it.
    float finalAlpha() const;
    // Drawn at all: enabled, on an active object, and not fully transparent.
    bool isVisible() const;
    // The widget's rectangle in its object's local space.
    Rect localRect() const;
    // The depth of the nearest panel above (the panel's depth sorts before the widget's).
    int panelDepth() const;
};

}
