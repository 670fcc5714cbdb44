/*
 * Each frame turns the horse's animation parameters into one movement state and starts a sound
 * only when that state, or being in or out of water, changes. Update picks the state in the order
 * flight, jump, then forward speed, and SetMovingState or Stop acts on the change. The water test
 * runs inside SetMovingState and also makes the splashes, so they come only from a horse that
 * walks, trots or gallops. Start must run first, since it finds the components and builds the
 * water boxes.
 */
#include "mainscene/sounds/HorseMovementSounds.h"

#include "core/effects/SplashPair.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace QuillmoorGames::Stallwend::MainScene {

using engine::Vector3;

void HorseMovementSounds::Start() {
    animator = GetComponent<engine::anim::Animator>();
    audioSource = GetComponent<engine::audio::AudioSource>();
    flying = false;
    previousPosition = transform().position();
    waterBoundsList.clear();
    for (engine::GameObject* water : engine::GameObject::FindGameObjectsWithTag(WATER_TAG)) {
        const auto* surface = water->GetComponent<engine::render::Renderer>();
        if (!surface) continue;
        // Half the depth down puts the top of the box level with the surface's centre: a centre at
        // height 2 gives a box centred at -48 that spans 2 to -98. The boxes are built once, so
        // water moved later is not followed.
        const engine::Bounds box = surface->bounds();
        waterBoundsList.emplace_back(box.center + Vector3::down * (WATER_COLUMN_DEPTH * 0.5f),
                                     Vector3(box.size().x, WATER_COLUMN_DEPTH, box.size().z));
    }
}

void HorseMovementSounds::Update() {
    const Vector3 position = transform().position();
    timeSinceLastSplash += engine::Time::Current().deltaTime();
    // A sum of squared steps, not a distance: one step of 0.15 adds 0.0225 and passes the 0.02
    // minimum, while three steps of 0.05 add only 0.0075.
    movementSinceLastSplash += (position - previousPosition).sqrMagnitude();
    previousPosition = position;
    const auto* anim = animator.Get();
    if (!anim) return;
    // From the synced bools alone (a copy of another player's horse has no winged flag of its
    // own), with climbing and descending counted as flight; a horse without wings never sets them.
    flying = anim->GetBool(HorseMovement::FLYING) || anim->GetBool(HorseMovement::CLIMBING_OR_DESCENDING);
    jumping = anim->GetBool(HorseMovement::JUMPING);
    velocity = engine::Vector2(anim->GetFloat(HorseMovement::VELX), anim->GetFloat(HorseMovement::VELZ));

    if (flying) {
        // A loop playing at take-off goes on until the horse lands.
        currentState = MovementState::FLYING;
    } else if (jumping) {
        if (currentState != MovementState::JUMPING) {
            if (auto* sound = SoundManager::Instance()) sound->PlayOnce(jump, audioSource.Get());
            currentState = MovementState::JUMPING;
        }
    } else if (velocity.y > GALLOP_THRESHOLD) {
        SetMovingState(MovementState::GALLOPING, gallop, inWaterFast);
    } else if (velocity.y > TROT_THRESHOLD) {
        SetMovingState(MovementState::TROTTING, trotting, inWaterWalk);
    } else if (velocity.y > WALK_THRESHOLD) {
        SetMovingState(MovementState::WALKING, walking, inWaterWalk);
    } else {
        Stop();
    }
}

void HorseMovementSounds::SetMovingState(MovementState state, const Clip& land, const Clip& water) {
    // Asked before the early return because the call also makes the splashes, which must go on
    // while gait and water stay the same.
    const bool wet = InWater();
    if (wet == inWater && state == currentState) return;
    inWater = wet;
    if (auto* sound = SoundManager::Instance()) sound->PlaySfxLoop(wet ? water : land, audioSource.Get());
    currentState = state;
}

void HorseMovementSounds::Stop() {
    if (currentState == MovementState::STOPPED) return;
    if (auto* sound = SoundManager::Instance()) {
        engine::audio::AudioSource* source = audioSource.Get();
        // No record is kept of which loop is playing, so all five are stopped; the jump sound is
        // not among them.
        for (const Clip* clip : {&walking, &trotting, &gallop, &inWaterWalk, &inWaterFast}) sound->StopSound(*clip, source);
    }
    currentState = MovementState::STOPPED;
}

bool HorseMovementSounds::InWater() {
    const Vector3 position = transform().position();
    for (const engine::Bounds& water : waterBoundsList) {
        if (!water.Contains(position)) continue;
        if (movementSinceLastSplash > MIN_MOVEMENT_FOR_SPLASH &&
            timeSinceLastSplash > MIN_TIME_FOR_SPLASH + engine::Time::DueTolerance(MIN_TIME_FOR_SPLASH)) {
            MakeSplashes(water);
            movementSinceLastSplash = 0;
            timeSinceLastSplash = 0;
        }
        return true;
    }
    return false;
}

void HorseMovementSounds::MakeSplashes(const engine::Bounds& water) {
    SplashPair::Make(*this, water, frontSplashOffset, rearSplashOffset,
                     currentState == MovementState::GALLOPING ? splashEffectBig : splashEffect);
}

}
