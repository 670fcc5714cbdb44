#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine::render {

// The projection of one camera at one pose. Viewport points run from (0, 0) at the bottom
// left to (1, 1) at the top right; screen points are in pixels with the same origin; the z
// of both is the distance in front of the camera along its forward axis, in world units.
struct CameraProjection {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60; // vertical, degrees
    float aspect = 16.0f / 9.0f;
    bool orthographic = false;
    float orthographicSize = 5; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float pixelWidth = 1280;
    float pixelHeight = 720;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near clip plane through the point.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

    // Half the view's width and height at one unit in front (perspective) or in world
    // units (orthographic).
    float HalfHeightAtUnitDepth() const;
};

}
