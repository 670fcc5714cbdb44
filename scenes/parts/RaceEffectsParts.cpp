/*
 * Defines the race's particle effects, power-up sounds, coin magnet and collectable pickups as
 * templates. One builder makes all ten pickup kinds: it adds the trigger, model and Collectable to
 * each, and gives the three power-up kinds a matching component and a glow. Pickups refer to their
 * sparkle and power-up particles by template name, so those names have to stay registered
 * alongside them. The pickup animation is loaded once and copied into the ten builders.
 */
#include "scenes/PickupKit.h"
#include "scenes/parts/GameParts.h"
#include "scenes/racing/RaceEffectsTemplates.h"

#include "racing/powerups/BoostPowerup.h"
#include "racing/powerups/CollectableMagnet.h"
#include "racing/powerups/MagnetPowerup.h"
#include "racing/powerups/ShieldPowerup.h"

#include "core/pickups/Collectable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

namespace stallwend::scenes {

using engine::GameObject;
using RacingScripts::Collectable;

namespace {

// The one lifetime value sets both the length of the system's cycle and how long a particle lives,
// so a looping effect with 0.5 repeats twice a second.
void Effect(GameObject& root, bool loop, float lifetime) {
    auto& effect = root.AddComponent<engine::render::ParticleSystem>();
    effect.loop = loop;
    effect.duration = lifetime;
    effect.startLifetime = lifetime;
}

// A pickup: a trigger sphere and its kind; a power-up's pickup also carries that power-up.
void Pickup(GameObject& root, CollectableType type, const PickupAnimation& animation) {
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 0.6f;
    AddPickupModel(root, animation);
    // Held as the base type so that the fields common to the three power-ups can be set once after
    // the switch. It stays null for plain kinds such as GEM or APPLE, which then skip the glow.
    RacingScripts::RaceHorsePowerUp* powerup = nullptr;
    const char* particles = nullptr;
    switch (type) {
    case CollectableType::BOOST:
        powerup = &root.AddComponent<RacingScripts::BoostPowerup>();
        particles = kBoostParticlesTemplate;
        break;
    case CollectableType::COIN_MAGNET:
        powerup = &root.AddComponent<RacingScripts::MagnetPowerup>();
        particles = kMagnetParticlesTemplate;
        break;
    case CollectableType::SHIELD:
        powerup = &root.AddComponent<RacingScripts::ShieldPowerup>();
        particles = kShieldParticlesTemplate;
        break;
    default:
        break;
    }
    // A power-up's pickup glows; the pool lights it again each time it hands the pickup out.
    if (powerup) {
        GameObject& glow = GameObject::Create("Glow", &root.transform());
        Effect(glow, true, 0.5f);
        // The two fields differ in kind: this one refers to the pickup's own Glow child, while the
        // prefab field takes a template name, for example kShieldParticlesTemplate for SHIELD.
        powerup->particleSystemParent = glow;
        powerup->particleEffectPrefab = particles;
    }
    auto& pickup = root.AddComponent<Collectable>();
    pickup.collectableType = type;
    // A name and not an object: the sparkle is a template of its own, a single burst of 1.5
    // seconds, and so is no child of the pickup.
    pickup.collectParticlePrefab = kCollectSparkleTemplate;
    pickup.collectSound = engine::audio::AudioClip::Create("collect", 0.4f);
}

}

void RegisterRaceEffectsParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(kZoneBurstTemplate, [](GameObject& root) { Effect(root, false, 1.0f); });
    templates.Register(kCollectSparkleTemplate, [](GameObject& root) { Effect(root, false, 1.5f); });
    templates.Register(kBoostParticlesTemplate, [](GameObject& root) { Effect(root, true, 0.5f); });
    templates.Register(kShieldParticlesTemplate, [](GameObject& root) { Effect(root, true, 0.5f); });
    templates.Register(kMagnetParticlesTemplate, [](GameObject& root) { Effect(root, true, 0.5f); });
    templates.Register(kPowerupAudioTemplate, [](GameObject& root) {
        // The sources get no clip here. Their object names are what tells the three apart, so
        // renaming one affects code that looks it up.
        for (const char* kind : {"BoostAudio", "ShieldAudio", "MagnetAudio"})
            GameObject::Create(kind, &root.transform()).AddComponent<engine::audio::AudioSource>();
    });
    templates.Register(RacingScripts::CollectableMagnet::TEMPLATE, [](GameObject& root) {
        // The trigger keeps the collider's default radius, as no size is set here.
        root.AddComponent<engine::SphereCollider>().isTrigger = true;
        root.AddComponent<RacingScripts::CollectableMagnet>();
    });
    // The list's order: the generator's odds row reads it by index.
    constexpr CollectableType kinds[10] = {CollectableType::GEM,        CollectableType::APPLE,  CollectableType::CARROT,
                                           CollectableType::BANANA,     CollectableType::HORSESHOE,
                                           CollectableType::PUMPKIN,    CollectableType::WATERMELON,
                                           CollectableType::BOOST,      CollectableType::COIN_MAGNET,
                                           CollectableType::SHIELD};
    const PickupAnimation animation = LoadPickupAnimation();
    // Name and kind are matched by position: index 7 makes kPickupTemplates[7] a BOOST pickup.
    // Inserting a kind in the middle shifts those after it, so the name list and the odds row have
    // to change together with it.
    for (int i = 0; i < 10; ++i)
        templates.Register(kPickupTemplates[i],
                           [type = kinds[i], animation](GameObject& root) { Pickup(root, type, animation); });
    templates.Register(kPickupGroupTemplate, BuildPickupGroup);
}

}
