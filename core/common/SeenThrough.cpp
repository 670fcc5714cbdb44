/*
 * Makes a world-to-screen function that may be kept longer than its camera.
 */
#include "core/common/SeenThrough.h"

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace QuillmoorGames::Stallwend {

engine::ui::WorldToScreen SeenThrough(engine::render::Camera* camera) {
    // The lambda holds a Ref, not the raw pointer, so each call can tell whether the camera still
    // lives.
    engine::Ref<engine::render::Camera> seen(camera);
    return [seen](engine::Vector3 world) {
        const engine::render::Camera* live = seen.Get();
        // Behind the camera (negative z) reads as off screen.
        return live ? live->WorldToScreenPoint(world) : engine::Vector3(0, 0, -1);
    };
}

}
