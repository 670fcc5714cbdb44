#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"

#include "onboarding/arrow/PointingArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/device/FreeLookCameraRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;

// The arrow: its picture, tip at the object's origin, and the tail point behind it, so that
// the arrow points down (from tail to tip) until it is first turned.
void BuildPointingArrow(GameObject& root) {
    GameObject& picture = MakeChild(root, PointingArrow::ARROW_SPRITE_CHILD);
    MakeSprite(picture, PointingArrow::ARROW_SPRITE, {48.0f, 64.0f}, 0);
    picture.transform().SetLocalPosition({0.0f, 32.0f, 0.0f});
    MakeChild(root, PointingArrow::TAIL_POINT_CHILD).transform().SetLocalPosition({0.0f, 64.0f, 0.0f});
    root.AddComponent<PointingArrow>();
}

// The intro's follow camera: the rig, its pivot and the camera, which serves as the main camera
// while the map camera is off.
void BuildStoryCamera(GameObject& root) {
    auto& rig = root.AddComponent<engine::device::FreeLookCameraRig>();
    rig.followSpeed = 0.1f;
    GameObject& pivot = GameObject::Create("Pivot", &root.transform());
    pivot.transform().SetLocalPosition({0, 3, 0});
    pivot.transform().SetLocalRotation(engine::Quaternion::Euler(15, 0, 0));
    GameObject& camera = GameObject::Create("StoryCamera", &pivot.transform());
    camera.tag = engine::render::Camera::kMainCameraTag;
    camera.transform().SetLocalPosition({0, 0, -12});
    camera.AddComponent<engine::render::Camera>().farClipPlane = 150;
}

}

void RegisterOnboardingParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(PointingArrow::TEMPLATE, BuildPointingArrow);
    templates.Register(kStoryCameraTemplate, BuildStoryCamera);
}

}
