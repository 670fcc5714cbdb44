#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::render {
class Camera;
}

namespace engine::device {

// Pans and zooms the camera on its object by touch. One finger drags the world along the
// ground plane so that the point under the finger stays under it; on release the camera
// glides on at the drag's speed, slowing down. Two fingers pinch to zoom, and so does the
// mouse wheel; the zoom is the distance from the camera to the ground along its view, kept
// between camZoomMin and camZoomMax. The view stays within the boundaries: the ground point
// at the centre of the view keeps half the view's width inside them on x, and inside them
// on z.
class TouchCameraController final : public Behaviour {
public:
    Plane groundPlane{Vector3::up, 0.0f};
    float camZoomMin = 4;
    float camZoomMax = 40;
    float zoomPerPixel = 0.05f;     // zoom change per pixel of pinch
    float zoomPerScroll = 1;        // zoom change per wheel step
    float dragStartDistance = 5;    // pixels a finger moves before a drag begins
    float scrollDamping = 4;        // how fast a glide slows, per second
    // The area the view may show, as (x, z) pairs.
    Vector2 boundaryMin{-1000, -1000};
    Vector2 boundaryMax{1000, 1000};

    bool isDragging() const { return dragging_; }
    // The glide after a drag, in world units a second (zero at rest).
    Vector3 scrollVelocity() const { return scrollVelocity_; }
    float zoom() const { return zoom_; }
    // The zoom as a share of the distance the camera started at (1 until the player zooms):
    // what scales distances on the ground that should look the same on screen at any zoom.
    float zoomFactor() const { return startZoom_ > 0 ? zoom_ / startZoom_ : 1.0f; }
    // Moves the camera along its view to the zoom (kept within the limits).
    void SetZoom(float value);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Places the camera back within the boundaries (after they changed).
    void ClampToBoundaries();

private:
    render::Camera* CameraHere() const;
    bool GroundPoint(Vector2 screen, Vector3& point) const;
    Vector3 ViewCentre() const;
    void Pan(Vector3 delta);

    bool dragging_ = false;
    bool fingerDown_ = false;
    Vector2 fingerStart_;
    Vector2 lastFinger_;
    float lastPinch_ = 0;
    Vector3 scrollVelocity_;
    float zoom_ = 0;
    float startZoom_ = 0;
};

}
