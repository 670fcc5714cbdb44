/*
 * Gives a race horse the point its camera follows and the holder for its boost, shield and magnet
 * power-ups. Particles, magnet and audio sources are passed as template names, so those templates
 * must be registered under the same constants. It runs after the horse's control parts and reuses
 * the rigidbody they add.
 */
#include "scenes/racing/RaceEffectsTemplates.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/hud/CameraFollowPoint.h"
#include "racing/powerups/CollectableMagnet.h"
#include "racing/powerups/PowerupHolderNew.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace stallwend::scenes {

void AddRaceHorseEffects(engine::GameObject& horse) {
    engine::GameObject& point = engine::GameObject::Create("CameraFollowPoint", &horse.transform());
    // The point is a child of the horse, 1.5 above its origin, so it moves with the horse without
    // any code here.
    point.transform().SetLocalPosition({0, 1.5f, 0});
    horse.AddComponent<CameraFollowPoint>().followPoint = &point.transform();
    // Pickups and power-up pickups are trigger volumes: the horse's side of each pair moves.
    if (!horse.GetComponent<engine::Rigidbody>()) horse.AddComponent<engine::Rigidbody>();
    auto& holder = horse.AddComponent<RacingScripts::PowerupHolderNew>();
    // Each power-up has its own duration, from 3 for the boost to 6 for the magnet.
    holder.boostDuration = 3;
    holder.shieldDuration = 5;
    holder.magnetDuration = 6;
    holder.boostParticleSystemPrefab = kBoostParticlesTemplate;
    holder.shieldParticleSystemPrefab = kShieldParticlesTemplate;
    holder.magnetParticleSystemPrefab = kMagnetParticlesTemplate;
    holder.magnetPrefab = RacingScripts::CollectableMagnet::TEMPLATE;
    holder.powerupAudioSourcePrefab = kPowerupAudioTemplate;
    holder.boostSound = engine::audio::AudioClip::Create("boost", 1.0f);
    holder.shieldSound = engine::audio::AudioClip::Create("shield", 1.0f);
    holder.magnetSound = engine::audio::AudioClip::Create("magnetLoop", 1.0f);
}

}
