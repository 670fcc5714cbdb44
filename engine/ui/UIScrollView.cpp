/*
 * Turns a drag in screen pixels into a local move of the content, and sends drags and resets alike
 * through MoveRelative, so that the object and the clip offset shift together, measured from the
 * place Awake records.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

namespace engine::ui {

void UIScrollView::Awake() {
    start_ = transform().localPosition();
    startKnown_ = true;
}

Vector3 UIScrollView::position() const { return transform().localPosition() - start_; }

void UIScrollView::MoveRelative(Vector3 delta) {
    if (movement == Movement::Horizontal) delta.y = 0.0f;
    if (movement == Movement::Vertical) delta.x = 0.0f;
    delta.z = 0.0f;
    transform().SetLocalPosition(transform().localPosition() + delta);
    if (auto* panel = GetComponent<UIPanel>()) panel->clipOffset -= Vector2(delta);
}

void UIScrollView::ResetPosition() {
    if (!startKnown_) return;
    MoveRelative(start_ - transform().localPosition());
    if (auto* panel = GetComponent<UIPanel>()) panel->clipOffset = Vector2::zero;
}

void UIScrollView::OnDrag(Vector2 delta) {
    if (!isActiveAndEnabled()) return;
    const UICamera* camera = UICamera::Current();
    const float k = camera ? camera->unitsPerPixel() : 1.0f;
    const Transform* parent = transform().parent();
    const Vector3 scale = parent ? parent->lossyScale() : Vector3::one;
    // Pixels become UI units and then the parent's local units: 10 pixels at k = 2 under a scale
    // of 4 move the content by 5. A zero scale gives no move on that axis instead of a division by
    // zero.
    MoveRelative(Vector3(scale.x != 0.0f ? delta.x * k / scale.x : 0.0f, scale.y != 0.0f ? delta.y * k / scale.y : 0.0f,
                         0.0f));
}

}
