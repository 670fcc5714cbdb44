#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraProjection.h"

#include <array>
#include <optional>
#include <vector>

namespace engine::render {

class Renderer;

// What one draw of a camera showed.
struct CameraView {
    std::vector<Renderer*> renderers; // in creation order
    bool fog = false;                 // the scene's fog as it stood during the draw
};

// A view of the world. Camera::main() is looked up on every call, so it follows whichever
// camera tagged "MainCamera" is live now.
class Camera final : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    int cullingMask = -1;
    // Per layer; 0 means the far clip plane.
    std::array<float, 32> layerCullDistances{};

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    CameraProjection Projection() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return Projection().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return Projection().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return Projection().ViewportToWorldPoint(viewport); }
    Ray ScreenPointToRay(Vector3 screen) const { return Projection().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector3 viewport) const { return Projection().ViewportPointToRay(viewport); }

    // Whether a world point is in front of the camera, on screen, within the clip planes and
    // the cull distance of the layer.
    bool Sees(Vector3 world, int layer) const;

    // Raised just before and just after each draw, for components that change how the scene
    // is drawn by this camera alone.
    Event<> PreRender;
    Event<> PostRender;
    // One draw, as the front end asks for it: the live renderers whose box shows.
    CameraView Render();

private:
    std::optional<float> aspect_;
};

}
