/*
 * Takes a world point into the object's local space by its position and lossy scale, then tests it
 * against a rectangle.
 */
#include "engine/ui/UIBoxCollider.h"

#include "engine/ui/UIWidget.h"

namespace engine::ui {

Rect UIBoxCollider::localRect() const {
    // Both sides must be zero or less for the widget to stand in.
    if (size.x <= 0.0f && size.y <= 0.0f)
        if (const auto* widget = GetComponent<UIWidget>()) return widget->localRect();
    return Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
}

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const {
    const Vector3 origin = transform().position();
    const Vector3 scale = transform().lossyScale();
    // A zero scale cannot be divided out.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector2 local((world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y);
    const Rect r = localRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}
