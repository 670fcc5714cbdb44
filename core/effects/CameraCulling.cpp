/*
 * Sets the camera's cull distances once, by the name of the scene active at Start; a later scene
 * change does not alter them.
 */
#include "core/effects/CameraCulling.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace QuillmoorGames::Stallwend {

void CameraCulling::Start() {
    auto* camera = GetComponent<engine::render::Camera>();
    if (!camera) return;
    // Clears the other layers, so only layer 0 carries a distance.
    camera->layerCullDistances.fill(0.0f);
    const bool mainScene = engine::SceneManager::Current().GetActiveScene().name == "MainScene";
    camera->layerCullDistances[0] = mainScene ? MAIN_SCENE_DISTANCE : OTHER_SCENE_DISTANCE;
}

}
