#pragma once

namespace engine::render {

// How the current runtime's scene is drawn.
struct RenderSettings {
    bool fog = false;

    static RenderSettings& Current();
};

}
