#include "scenes/parts/GameParts.h"
#include "scenes/parts/MainSceneTemplates.h"

#include "scenes/main/MainMapContent.h"
#include "scenes/PanelKit.h"

#include "core/hub/HubModels.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/time/TimeDelay.h"
#include "mainscene/equip/EquipItemPanel.h"
#include "mainscene/follow/HorseFreeLookCam.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StablesModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

#include <memory>
#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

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

// A stable building that grows with its level; the display horse stands on its first child.
void BuildStable(GameObject& root, int level) {
    root.AddComponent<Stable>();
    root.AddComponent<DisplayHorseAnimator>();
    MakeChild(root, "HorsePoint").transform().SetLocalPosition(engine::Vector3(0, 0, -2));
    auto& building = root.AddComponent<engine::render::MeshRenderer>();
    const float height = 3.0f + 0.2f * static_cast<float>(level);
    building.localBounds = engine::Bounds(engine::Vector3(0, height / 2, 1), engine::Vector3(8, height, 4));
    building.SetMaterial(engine::render::Material("Stable_Level" + std::to_string(level)));
}

// A tile: its button is the tile itself, the copy stands on ItemSpawnPos, the name below.
void BuildEquipTile(GameObject& root) {
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "equip_tile";
    sprite.size = {110.0f, 110.0f};
    sprite.depth = 4;
    root.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    auto& button = root.AddComponent<engine::ui::UIButton>();
    auto& tile = root.AddComponent<EquipItemPanel>();
    tile.equipButton = button;
    tile.itemSpawnPos = &MakeChild(root, "ItemSpawnPos").transform();
    GameObject& name = MakeChild(root, "Name");
    name.transform().SetLocalPosition(engine::Vector3(0, -45, 0));
    tile.nameLabel = MakeLocalizedLabel(name);
}

void BuildLevelUpEffect(GameObject& root, bool loop) {
    auto& system = root.AddComponent<engine::render::ParticleSystem>();
    system.loop = loop;
    system.duration = loop ? 5.0f : 0.5f;
}

}

// The main scene's world (the "terrain" layer, the follow view's rig, the move marker, the two
// splashes and the jump icon over obstacles), the stables (the stable per level, the timer, the
// stables model the hub builds), the equip tile, and the horse level-up's effects.
void RegisterMainSceneParts(engine::Runtime& runtime) {
    NameLayer(runtime.GetLayers(), kTerrainLayer);
    NameLayer(runtime.GetLayers(), kQuestLayer);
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

    for (std::size_t i = 0; i < kStableTemplates.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        templates.Register(kStableTemplates[i], [level](GameObject& root) { BuildStable(root, level); });
    }
    templates.Register(kStableTimerTemplate, [](GameObject& root) { root.AddComponent<TimeDelay>(); });
    templates.Register(kEquipTileTemplate, BuildEquipTile);
    templates.Register(kLevelUpBurstTemplate, [](GameObject& root) { BuildLevelUpEffect(root, false); });
    templates.Register(kLevelUpSustainTemplate, [](GameObject& root) { BuildLevelUpEffect(root, true); });
    RegisterMainViewParts(runtime);
    runtime.Single<HubModels>().Register(
        HubModels::Slot::StablesModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
            return HubModels::Built().Add<StablesModel, StablesQuery, StablesLevelUp>(
                std::make_shared<StablesModel>(hub, stores));
        });
    RegisterFarmParts(runtime);
}

}
