#include "mainscene/follow/OverlayIcon.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

namespace QuillmoorGames::Stallwend {

void OverlayIcon::LateUpdate() {
    const engine::Transform* target = targetTransform.Get();
    const engine::render::Camera* camera = engine::render::Camera::main();
    const engine::ui::UICamera* ui = engine::ui::UICamera::Current();
    if (!target || !camera || !ui) return;
    const engine::Vector3 at =
        ui->WorldToUIPoint(target->position(), [camera](engine::Vector3 world) { return camera->WorldToScreenPoint(world); });
    transform().SetPosition(at);
    engine::Vector3 local = transform().localPosition();
    local.z = 0;
    transform().SetLocalPosition(local);
}

}
