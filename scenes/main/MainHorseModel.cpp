/*
 * Adds the main scene's behaviour to a horse that already has its model. Eating is common to all
 * horses; one in the main view also gets movement, tricks, sounds, a tap box and limits on where
 * it may walk. The breed decides between plain and winged movement. Animator and NavMeshAgent are
 * looked up rather than created, so they must be on the root before this call, or the steps that
 * use them are skipped.
 */
#include "scenes/main/MainHorseModel.h"

#include "scenes/HorseTemplates.h"
#include "scenes/main/MainMapContent.h"

#include "mainscene/feeding/HorseFeedController.h"
#include "mainscene/follow/HorseInteractable.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/riding/StationaryHorseBehaviour.h"
#include "mainscene/sounds/HorseMovementSounds.h"
#include "mainscene/world/HorseMovementPegasus.h"
#include "mainscene/world/TakeOffBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend::MainScene;
using engine::audio::AudioClip;

namespace {

// The trick states whose end hands the horse back to its movement, with their sounds. Lying
// down has none: the horse stays in its trick until it has stood up.
struct TrickState {
    const char* state;
    const char* sound;
    // Passed on as the clip's length; it is not read when sound is null.
    float length;
};
constexpr TrickState kTrickStates[] = {
    {"Rear", "Horse_Neigh", 1.2f}, {"Kick", "Horse_Snort", 0.6f}, {"Bow", nullptr, 0}, {"StandUp", nullptr, 0}};

void AddSounds(engine::GameObject& root) {
    auto& source = root.AddComponent<engine::audio::AudioSource>();
    // A blend of 1 makes the source fully positional, so hooves fade with distance.
    source.spatialBlend = 1;
    auto& sounds = root.AddComponent<HorseMovementSounds>();
    sounds.walking = AudioClip::Create("Hoof_Walk", 0.8f);
    sounds.trotting = AudioClip::Create("Hoof_Trot", 0.6f);
    sounds.gallop = AudioClip::Create("Hoof_Gallop", 0.5f);
    sounds.inWaterWalk = AudioClip::Create("Water_Walk", 0.8f);
    sounds.inWaterFast = AudioClip::Create("Water_Fast", 0.6f);
    sounds.jump = AudioClip::Create("Horse_Jump", 0.7f);
    sounds.splashEffect = kSplashTemplate;
    sounds.splashEffectBig = kBigSplashTemplate;
}

void AddStateCallbacks(engine::GameObject& root, bool winged) {
    auto* animator = root.GetComponent<engine::anim::Animator>();
    // Without an animator and its controller there are no states to attach to, so the horse gets
    // no trick or take-off callbacks.
    if (!animator || !animator->runtimeAnimatorController()) return;
    for (const TrickState& trick : kTrickStates) {
        // States without a sound, such as "Bow", still need the callback, since it is what returns
        // the horse to its movement.
        auto& callback = animator->AddStateBehaviour<StationaryHorseBehaviour>(0, trick.state);
        if (trick.sound) callback.stateEnterSound = AudioClip::Create(trick.sound, trick.length);
    }
    if (winged) animator->AddStateBehaviour<TakeOffBehaviour>(0, "TakeOff").stateEnterSound =
        AudioClip::Create("Wings_TakeOff", 1.0f);
}

}

void AddMainSceneHorseParts(engine::GameObject& root, QuillmoorGames::Stallwend::HorseBreed breed, bool isMainView) {
    // Every horse eats: ridden, on show in a stable, or in a race.
    root.AddComponent<HorseFeedController>().eatingSound = AudioClip::Create("Horse_Eat", 0.6f);
    if (!isMainView) return;
    // Worked out once and used for both the movement type and the take-off callback, so the two
    // agree.
    const bool winged = HasHornAndWings(breed);
    if (winged)
        root.AddComponent<HorseMovementPegasus>();
    else
        root.AddComponent<HorseMovement>();
    root.AddComponent<HorseStationaryAnimator>();
    root.AddComponent<HorseInteractable>();
    AddSounds(root);
    AddStateCallbacks(root, winged);
    // Taps hit the whole horse.
    auto& body = root.AddComponent<engine::BoxCollider>();
    // With a height of 2.2 around y 1.2, the box reaches from 0.1 to 2.3 above the horse's origin.
    body.center = engine::Vector3(0, 1.2f, 0);
    body.size = engine::Vector3(1.0f, 2.2f, 2.4f);
    if (auto* agent = root.GetComponent<engine::nav::NavMeshAgent>()) {
        // The pond ("FlyOver") is for flying horses only; lift-off adds it.
        const int mask = engine::nav::NavMesh::GetAreaMask(kWalkableArea) | engine::nav::NavMesh::GetAreaMask(kJumpArea);
        // An empty mask would leave the agent no area to walk on, so in that case it keeps the one
        // it has.
        if (mask != 0) agent->areaMask = mask;
    }
}

}
