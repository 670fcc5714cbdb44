/*
 * Checks cameras as live components: which one is the main camera, how points and rays pass
 * between world and screen, what a camera sees, and what a render lists. Each test builds its
 * scene in a fresh Runtime through MakeCamera, whose fixed pose gives the expected numbers. The
 * ray test joins the camera to physics by projecting an object's position to the screen and
 * casting a ray back through that point.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Runtime rt;
    // Declared after the runtime it refers to, so it is built later and destroyed earlier.
    Runtime::Scope scope{rt};

    // Places the camera 10 up and 10 back, pitched down by 45 degrees, so its forward axis runs
    // through the world origin. The tag defaults to the main camera's.
    Camera& MakeCamera(const char* name, const char* tag = Camera::kMainCameraTag) {
        GameObject& object = GameObject::Create(name);
        object.tag = tag;
        object.transform().SetPosition({0, 10, -10});
        object.transform().SetRotation(Quaternion::Euler(45, 0, 0));
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainFollowsWhicheverTaggedCameraIsLive) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& map = MakeCamera("Map");
    Camera& follow = MakeCamera("Follow");
    // Both cameras are tagged and Map was made first. It is chosen again after being switched off
    // and on, so coming back does not put it behind Follow.
    EXPECT_EQ(Camera::main(), &map);
    map.gameObject().SetActive(false); // the shell hides the map camera for the follow view
    EXPECT_EQ(Camera::main(), &follow);
    map.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &map);
    map.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &follow);
    Object::Destroy(follow.gameObject());
    // Map is still disabled and Follow is destroyed, so no tagged camera is left. No frame is
    // stepped in between.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u); // the untagged one
}

TEST_F(CameraTest, WorldToScreenAndBackUsesTheScreenSize) {
    Screen::SetResolution(800, 600);
    Camera& cam = MakeCamera("Map");
    EXPECT_FLOAT_EQ(cam.aspect(), 800.0f / 600.0f);
    const Vector3 origin = cam.WorldToScreenPoint(Vector3::zero);
    EXPECT_NEAR(origin.x, 400, 1e-3f);
    EXPECT_NEAR(origin.y, 300, 1e-3f);
    // The depth of the origin is the camera's distance from it, the root of 10² + 10², about
    // 14.14.
    EXPECT_NEAR(origin.z, std::sqrt(200.0f), 1e-4f);
    for (Vector3 p : {Vector3(3, 0, 2), Vector3(-5, 1, 8)}) EXPECT_EQ(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);
    const Vector3 right = cam.WorldToScreenPoint({3, 0, 0});
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-3f);
    // One bad side refuses the whole change, so the width stays 800.
    Screen::SetResolution(0, 10);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_TRUE(rt.Logs().Contains("refused"));
}

TEST_F(CameraTest, RayThroughTheMainCameraFromAScreenPointHitsTheColliderShownThere) {
    MakeCamera("Map");
    GameObject& plot = GameObject::Create("Plot");
    plot.transform().SetPosition({4, 0, 3});
    plot.AddComponent<BoxCollider>().size = {2, 0.5f, 2};
    GameObject& horse = GameObject::Create("Horse");
    horse.transform().SetPosition({-4, 0.5f, 2});
    horse.AddComponent<SphereCollider>().radius = 1;

    for (GameObject* target : {&plot, &horse}) {
        SCOPED_TRACE(target->name);
        // Projects the centre of the target, so the ray back through that pixel must meet its
        // collider first.
        const Vector3 screen = Camera::main()->WorldToScreenPoint(target->transform().position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(screen), hit, 100));
        EXPECT_EQ(hit.gameObject(), target);
    }
    RaycastHit hit;
    // Screen y grows upwards, so 700 of 720 is near the top edge, above both objects.
    EXPECT_FALSE(Physics::Raycast(Camera::main()->ScreenPointToRay({640, 700, 0}), hit, 100)); // the sky
}

TEST_F(CameraTest, SeesWithinTheViewAndTheLayersCullDistance) {
    Camera& cam = MakeCamera("Map");
    cam.layerCullDistances[0] = 25;
    // The origin lies about 14.14 along the view, within the 25 set for layer 0.
    EXPECT_TRUE(cam.Sees(Vector3::zero, 0));
    EXPECT_FALSE(cam.Sees({0, 0, 20}, 0)); // 28 along the view, beyond 25
    EXPECT_TRUE(cam.Sees({0, 0, 20}, 1));  // 0 means the far plane
    EXPECT_FALSE(cam.Sees({0, 20, -20}, 0)); // behind
    // Clears the bit of layer 0 only, so the origin is now hidden by its layer although its
    // distance has not changed.
    cam.cullingMask = ~1;
    EXPECT_FALSE(cam.Sees(Vector3::zero, 0));
}


TEST_F(CameraTest, RenderListsTheRenderersInViewWithTheFogOfTheDraw) {
    Camera& cam = MakeCamera("Map");
    // Left at the origin, which is the point the camera looks at.
    auto& near = GameObject::Create("Barn").AddComponent<MeshRenderer>();
    auto& behind = GameObject::Create("Behind").AddComponent<MeshRenderer>();
    // The camera is at (0, 10, -10), so this is 20 further back and about 14 behind it along the
    // view.
    behind.transform().SetPosition({0, 10, -30});
    auto& hidden = GameObject::Create("Hidden").AddComponent<MeshRenderer>();
    hidden.SetEnabled(false);
    RenderSettings::Current().fog = true;
    bool fogAtDraw = true;
    // A camera that draws without fog switches it off around its own draws.
    auto off = cam.PreRender.Subscribe([&] {
        // Saved before the next line overwrites it, because the PostRender handler puts this value
        // back.
        fogAtDraw = RenderSettings::Current().fog;
        RenderSettings::Current().fog = false;
    });
    auto on = cam.PostRender.Subscribe([&] { RenderSettings::Current().fog = fogAtDraw; });
    const CameraView view = cam.Render();
    EXPECT_EQ(view.renderers, (std::vector<Renderer*>{&near}));
    // The view holds the fog as it was between the two handlers, while the setting itself is
    // already restored.
    EXPECT_FALSE(view.fog);
    EXPECT_TRUE(RenderSettings::Current().fog);
}

}
}
