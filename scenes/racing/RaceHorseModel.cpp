/*
 * Turns a horse model into a race horse by running a fixed list of part builders over it. The
 * control parts come first and bring the collider, rigidbody, movement, energy and sounds; the
 * effects follow and build on them. A new feature belongs in the list after whatever it depends
 * on.
 */
#include "scenes/racing/RaceHorseModel.h"

#include "scenes/racing/RaceContent.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "core/effects/Splasher.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceHorseSounds.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace stallwend::scenes {

namespace {

// In order: a feature may use what an earlier one added.
constexpr void (*kRaceHorseParts[])(engine::GameObject&) = {
    AddRaceHorseControl,
    AddRaceHorseEffects,
};

}

void AddRaceHorseControl(engine::GameObject& horse) {
    using namespace RacingScripts;
    horse.tag = "Player";
    auto& box = horse.AddComponent<engine::BoxCollider>();
    // The centre is half a height above the bottom: 0.5 + 1.4 / 2 = 1.2, so the box spans 0.5 to
    // 1.9 above the horse's origin. A log with its top at 0.6 therefore overlaps a horse standing
    // at ground height by 0.1.
    box.center = {0, race::kHorseColliderBottom + race::kHorseColliderHeight / 2.0f, 0};
    // At 0.8 wide, horses in neighbouring lanes, 2 apart, keep 1.2 between their boxes.
    box.size = {0.8f, race::kHorseColliderHeight, race::kHorseColliderDepth};
    // AddRaceHorseEffects checks for this rigidbody and adds its own only when there is none.
    horse.AddComponent<engine::Rigidbody>();
    horse.AddComponent<engine::audio::AudioSource>();
    horse.AddComponent<QuillmoorGames::Stallwend::Splasher>();
    horse.AddComponent<RaceMovement>();
    horse.AddComponent<ObstacleCollisionDetector>();
    auto& energy = horse.AddComponent<EnergyDepletionController>();
    energy.cooldownTime = 1.0f;
    horse.AddComponent<RaceHorseController>();
    auto& sounds = horse.AddComponent<QuillmoorGames::Stallwend::RaceScene::RaceHorseSounds>();
    sounds.trotting = engine::audio::AudioClip::Create("Race_Trot", 0.8f);
    sounds.gallop = engine::audio::AudioClip::Create("Race_Gallop", 0.6f);
    sounds.jump = engine::audio::AudioClip::Create("Race_Jump", 0.5f);
    sounds.rear = engine::audio::AudioClip::Create("Race_Rear", 1.0f);
    sounds.inWaterClip = engine::audio::AudioClip::Create("Race_Water", 0.6f);
}

void AddRaceSceneHorseParts(engine::GameObject& horse) {
    for (auto* add : kRaceHorseParts) add(horse);
}

}
