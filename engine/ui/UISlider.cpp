/*
 * Maps the horizontal place of the last touch to a value, in the same way for a press and for a
 * drag, which is why the drag's delta is not used.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"

namespace engine::ui {

void UISlider::OnPress(bool pressed) {
    if (pressed) SetFromTouch();
}

void UISlider::OnDrag(Vector2) { SetFromTouch(); }

void UISlider::SetFromTouch() {
    const UICamera* camera = UICamera::Current();
    const auto* area = GetComponent<UIBoxCollider>();
    if (!camera || !area || !isActiveAndEnabled()) return;
    const Vector2 touch = UIEvents::Current().lastPosition();
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(touch.x, touch.y, 0.0f));
    const Rect r = area->localRect();
    const float scale = transform().lossyScale().x;
    if (r.width <= 0.0f || scale == 0.0f) return;
    const float local = (world.x - transform().position().x) / scale;
    // With r.x = -50 and r.width = 100, a local x of 25 gives (25 + 50) / 100 = 0.75.
    SetValue((local - r.x) / r.width);
}

}
