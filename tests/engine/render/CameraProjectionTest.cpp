/*
 * Checks the camera arithmetic on its own, without game objects or a runtime. Points go from the
 * world to the screen or viewport and are compared with values worked out by hand, or are sent
 * back and must land where they began. The round trip and ray tests run for perspective and
 * orthographic cameras alike, both built by Looking.
 */
#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

CameraProjection Looking(bool orthographic) {
    CameraProjection p;
    p.position = {0, 10, -10};
    p.rotation = Quaternion::Euler(30, 20, 0);
    p.fieldOfView = 50;
    p.aspect = 1280.0f / 720.0f;
    p.orthographic = orthographic;
    p.orthographicSize = 7;
    return p;
}

TEST(CameraProjection, CentreOfTheScreenLiesAlongTheForwardAxis) {
    CameraProjection p = Looking(false);
    const Vector3 ahead = p.position + p.rotation * Vector3::forward * 12;
    // The pixel size is left at its default, whose middle is (640, 360). The z of a screen point
    // is its distance along the forward axis, here 12.
    EXPECT_EQ(p.WorldToScreenPoint(ahead), Vector3(640, 360, 12));
    EXPECT_EQ(p.ScreenToWorldPoint({640, 360, 12}), ahead);
}

TEST(CameraProjection, EdgeOfTheFieldOfViewIsTheEdgeOfTheScreen) {
    CameraProjection p;
    p.fieldOfView = 90;
    p.aspect = 2;
    // With a 90 degree field of view half the height at depth 1 is tan 45 = 1, and half the width
    // is aspect 2 times that, so (2, 1, 1) is the top right corner.
    const Vector3 topRight = p.WorldToViewportPoint({2, 1, 1});
    EXPECT_EQ(topRight, Vector3(1, 1, 1));
    EXPECT_EQ(p.WorldToViewportPoint({-2, -1, 1}), Vector3(0, 0, 1));
}

TEST(CameraProjection, WorldToScreenAndBackMeetForBothProjections) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraProjection p = Looking(ortho);
        for (Vector3 world : {Vector3(3, 0, 5), Vector3(-4, 2, 12), Vector3(0, -1, 30)}) {
            const Vector3 screen = p.WorldToScreenPoint(world);
            EXPECT_EQ(p.ScreenToWorldPoint(screen), world) << world;
        }
    }
}

TEST(CameraProjection, RayThroughAScreenPointPassesThroughTheWorldPointSeenThere) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraProjection p = Looking(ortho);
        const Vector3 world(3, 0, 5);
        const Vector3 screen = p.WorldToScreenPoint(world);
        const Ray ray = p.ScreenPointToRay(screen);
        const float along = Vector3::Dot(world - ray.origin(), ray.direction());
        EXPECT_EQ(ray.GetPoint(along), world);
        // The ray starts on the near plane, not at the camera's position.
        EXPECT_NEAR(Vector3::Dot(ray.origin() - p.position, p.rotation * Vector3::forward), p.nearClipPlane, 1e-4f);
    }
}

}
}
