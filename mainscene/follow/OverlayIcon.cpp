/*
 * Places the icon in LateUpdate by projecting the target through the main camera to a UI point,
 * and switches its parts off while the world is covered. Placement goes on while hidden, so the
 * icon is already in position when it returns.
 */
#include "mainscene/follow/OverlayIcon.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIWorldCover.h"

namespace QuillmoorGames::Stallwend {

void OverlayIcon::LateUpdate() {
    ShowIcon(!engine::ui::UIWorldCover::WorldCovered());
    const engine::Transform* target = targetTransform.Get();
    const engine::render::Camera* camera = engine::render::Camera::main();
    const engine::ui::UICamera* ui = engine::ui::UICamera::Current();
    if (!target || !camera || !ui) return;
    const engine::Vector3 at =
        ui->WorldToUIPoint(target->position(), [camera](engine::Vector3 world) { return camera->WorldToScreenPoint(world); });
    transform().SetPosition(at);
    // Zeroing the local z keeps the icon in its parent's plane, whatever depth the projection
    // gave.
    engine::Vector3 local = transform().localPosition();
    local.z = 0;
    transform().SetLocalPosition(local);
}

void OverlayIcon::ShowIcon(bool shown) {
    if (hidden == !shown) return;
    hidden = !shown;
    // The parts are switched, not the icon's own object, since an inactive object would get no
    // LateUpdate to show itself again.
    for (engine::ui::UIWidget* widget : GetComponents<engine::ui::UIWidget>()) widget->SetEnabled(shown);
    if (auto* touch = GetComponent<engine::ui::UIBoxCollider>()) touch->SetEnabled(shown);
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
        if (engine::Transform* child = self.GetChild(i); child && !child->gameObject().IsDestroyed())
            child->gameObject().SetActive(shown);
}

}
