/*
 * Maps points between world, viewport and screen space for one camera pose, and builds picking
 * rays from the same maths. World points are first turned into the camera's own axes, then scaled
 * by the half height and aspect; the way back undoes these steps in reverse order, so a change to
 * one direction must be mirrored in the other.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

namespace engine::render {

float CameraProjection::HalfHeightAtUnitDepth() const {
    return orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = Quaternion::Inverse(rotation) * (world - position);
    const float halfHeight = HalfHeightAtUnitDepth();
    // A point on the camera's own plane has no perspective position; it maps to the centre.
    const float depth = orthographic ? 1.0f : (std::abs(view.z) > 1e-12f ? view.z : 1e-12f);
    // Dividing by depth flips x and y for a point behind a perspective camera, so callers must
    // check that the returned z is positive.
    const float ndcX = view.x / (depth * halfHeight * aspect);
    const float ndcY = view.y / (depth * halfHeight);
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, view.z};
}

Vector3 CameraProjection::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight = HalfHeightAtUnitDepth();
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    // In perspective the view widens with distance: at 60 degrees the half height is about 0.577
    // per unit, so the top edge at z = 10 lies about 5.77 units up.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 view{ndcX * halfHeight * aspect * scale, ndcY * halfHeight * scale, viewport.z};
    return position + rotation * view;
}

Vector3 CameraProjection::ScreenToViewportPoint(Vector3 screen) const {
    return {pixelWidth > 0 ? screen.x / pixelWidth : 0, pixelHeight > 0 ? screen.y / pixelHeight : 0, screen.z};
}

Vector3 CameraProjection::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z};
}

Ray CameraProjection::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, rotation * Vector3::forward);
    // Perspective rays fan out from the camera position, so the direction needs a near plane that
    // is not zero.
    return Ray(nearPoint, nearPoint - position);
}

}
