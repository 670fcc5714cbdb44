/*
 * Fills empty objects with the components of a locked-area overlay, a one-second celebration
 * effect and the treasure pickups. RegisterMainViewParts stores one builder per template name, and
 * a builder does its work on the root object it is later handed. The pickup animation is loaded a
 * single time during registration and copied into the three treasure builders. BuildTreasurePickup
 * is also declared in the header, so other builders can make a pickup of the same shape with their
 * own kind and material.
 */
#include "scenes/parts/GameParts.h"
#include "scenes/parts/MainViewTemplates.h"
#include "scenes/racing/RaceEffectsTemplates.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/ShowTerm.h"
#include "core/pickups/Collectable.h"
#include "mainscene/areas/AreaLockedOverlay.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <utility>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using namespace QuillmoorGames::Stallwend::MainScene;
using QuillmoorGames::Stallwend::ShowTerm;

// The locked area's overlay: its name, the level that opens it, and an unlock button with the
// price, which stays only for the players who may buy the area early.
void BuildAreaOverlay(GameObject& root) {
    GameObject& item = MakeChild(root, "AreaLocked");
    auto& overlay = item.AddComponent<AreaLockedOverlay>();
    overlay.areaNameLabel = MakeLocalizedLabel(MakeChild(item, "AreaName"));
    overlay.levelUnlockedLabel = MakeLabel("UnlockLevel", item.transform(), "", {0, -30, 0});
    auto& unlock = MakeButton("UnlockAreaButton", item.transform(), "", {0, -70, 0});
    // The caption is taken as the button's first child, so it is fetched here, and the cost and
    // unit labels that follow are added behind it and leave index 0 alone.
    overlay.unlockCaption = MakeLocalizedLabel(unlock.transform().GetChild(0)->gameObject());
    overlay.areaUnlockCostLabel = MakeLabel("UnlockCost", unlock.transform(), "");
    ShowTerm(MakeLabel("UnlockCostUnit", unlock.transform(), "").gameObject(), "AreaLocked_Gems");
    overlay.unlockButton = unlock;
    // The button starts hidden, so a locked area makes no offer until other code switches it on.
    unlock.gameObject().SetActive(false);
}

}

void BuildTreasurePickup(GameObject& root, CollectableType type, const char* material,
                         const PickupAnimation& animation) {
    AddPickupModel(root, animation);
    auto& pickup = root.AddComponent<RacingScripts::Collectable>();
    pickup.collectableType = type;
    pickup.collectParticlePrefab = kCollectSparkleTemplate;
    pickup.collectSound = engine::audio::AudioClip::Create("collect", 0.4f);
    auto& ball = root.AddComponent<engine::SphereCollider>();
    ball.isTrigger = true;
    // The ball is larger than the model so that a near pass still collects: with its centre at 0.8
    // it reaches from -0.4 to 2.0 in height, while the look below covers 0.4 to 1.2.
    ball.radius = 1.2f;
    ball.center = {0, 0.8f, 0};
    root.AddComponent<engine::Rigidbody>();
    auto& look = root.AddComponent<engine::render::MeshRenderer>();
    look.localBounds = engine::Bounds(engine::Vector3(0, 0.8f, 0), engine::Vector3(0.8f, 0.8f, 0.8f));
    look.SetMaterial(engine::render::Material(material));
}

void RegisterMainViewParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(kAreaLockedOverlayTemplate, BuildAreaOverlay);
    templates.Register(kCelebrationTemplate, [](GameObject& root) {
        root.tag = "UIParticleEffect";
        auto& effect = root.AddComponent<engine::render::ParticleSystem>();
        effect.loop = false;
        effect.duration = 1.0f;
    });
    const PickupAnimation animation = LoadPickupAnimation();
    // Paired by index with kTreasurePickupTemplates: index 1 joins "TreasureGem" to GEM and
    // "Pickup_Gem". A name added there needs its entry here at the same place, because the loop
    // runs to that array's size.
    constexpr std::pair<CollectableType, const char*> treasures[] = {{CollectableType::HORSESHOE, "Pickup_Horseshoe"},
                                                                     {CollectableType::GEM, "Pickup_Gem"},
                                                                     {CollectableType::ACCESSORY, "Pickup_Accessory"}};
    for (std::size_t i = 0; i < kTreasurePickupTemplates.size(); ++i)
        templates.Register(kTreasurePickupTemplates[i], [treasure = treasures[i], animation](GameObject& root) {
            BuildTreasurePickup(root, treasure.first, treasure.second, animation);
        });
}

}
