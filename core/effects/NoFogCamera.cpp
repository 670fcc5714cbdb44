/*
 * Switches the shared fog setting off just before this camera renders and puts it back just after.
 * The value put back is the one read at Start.
 */
#include "core/effects/NoFogCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace QuillmoorGames::Stallwend {

void NoFogCamera::Start() {
    doWeHaveFogInScene = engine::render::RenderSettings::Current().fog;
    auto* camera = GetComponent<engine::render::Camera>();
    if (!camera) return;
    Listen(camera->PreRender, [] { engine::render::RenderSettings::Current().fog = false; });
    Listen(camera->PostRender, [this] { engine::render::RenderSettings::Current().fog = doWeHaveFogInScene; });
}

}
