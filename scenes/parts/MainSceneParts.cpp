#include "scenes/parts/GameParts.h"

#include "scenes/main/MainMapContent.h"

#include "mainscene/follow/HorseFreeLookCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using QuillmoorGames::Stallwend::MainScene::HorseFreeLookCam;

// The first unnamed layer from 8 on (the lower ones are the engine's), unless the name
// already has one.
void NameLayer(engine::Layers& layers, const char* name) {
    if (layers.NameToLayer(name) >= 0) return;
    for (int layer = 8; layer < engine::Layers::kCount; ++layer)
        if (layers.Name(layer).empty()) {
            layers.SetName(layer, name);
            return;
        }
    engine::Log::Error(std::string("main scene: no free layer for \"") + name + "\"");
}

void BuildEffect(engine::GameObject& root, float lifetime) {
    auto& effect = root.AddComponent<engine::render::ParticleSystem>();
    effect.loop = false;
    effect.duration = lifetime;
    effect.startLifetime = lifetime;
}

// The follow view's rig: the rig, its pivot (the first child) and the camera on the pivot's
// first child, which serves as the main camera while the map camera is off.
void BuildFollowRig(engine::GameObject& root) {
    auto& rig = root.AddComponent<HorseFreeLookCam>();
    rig.moveToParticleEffect = kMoveMarkerTemplate;
    rig.layerMask = MapTapLayers();
    rig.followSpeed = 3;
    engine::GameObject& pivot = engine::GameObject::Create("Pivot", &root.transform());
    pivot.transform().SetLocalPosition({0, 2, 0});
    pivot.transform().SetLocalRotation(engine::Quaternion::Euler(20, 0, 0));
    engine::GameObject& camera = engine::GameObject::Create("FollowCamera", &pivot.transform());
    camera.tag = engine::render::Camera::kMainCameraTag;
    camera.transform().SetLocalPosition({0, 0, -7});
    camera.AddComponent<engine::render::Camera>().farClipPlane = 120;
}

}

// The main scene's world: the "terrain" layer, the follow view's rig, the move marker, the
// two splashes and the jump icon over obstacles.
void RegisterMainSceneParts(engine::Runtime& runtime) {
    NameLayer(runtime.GetLayers(), kTerrainLayer);
    auto& templates = runtime.GetTemplates();
    templates.Register(HorseFreeLookCam::TEMPLATE, BuildFollowRig);
    templates.Register(kMoveMarkerTemplate, [](engine::GameObject& root) { BuildEffect(root, 1.0f); });
    templates.Register(kSplashTemplate, [](engine::GameObject& root) { BuildEffect(root, 1.0f); });
    templates.Register(kBigSplashTemplate, [](engine::GameObject& root) {
        BuildEffect(root, 1.0f);
        root.transform().SetLocalScale(engine::Vector3::one * 2);
    });
    templates.Register(kJumpIconTemplate, [](engine::GameObject& root) {
        auto& icon = engine::GameObject::Create("Icon", &root.transform()).AddComponent<engine::ui::UISprite>();
        icon.spriteName = "jump_icon";
        icon.size = {48.0f, 48.0f};
    });
}

}
