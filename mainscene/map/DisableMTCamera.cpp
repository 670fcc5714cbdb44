/*
 * Looks up the main camera's touch controller once at start, then disables it when a drag begins
 * and enables it when the drag ends; without a controller both handlers do nothing.
 */
#include "mainscene/map/DisableMTCamera.h"

#include "engine/core/GameObject.h"
#include "engine/device/TouchCameraController.h"
#include "engine/render/Camera.h"

namespace QuillmoorGames::Stallwend {

void DisableMTCamera::Start() {
    if (engine::GameObject* camera = engine::GameObject::FindWithTag(engine::render::Camera::kMainCameraTag))
        mtCamera = camera->GetComponent<engine::device::TouchCameraController>();
}

void DisableMTCamera::OnDragStart() {
    if (auto* touch = mtCamera.Get()) touch->SetEnabled(false);
}

void DisableMTCamera::OnDragEnd() {
    if (auto* touch = mtCamera.Get()) touch->SetEnabled(true);
}

}
