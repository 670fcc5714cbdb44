/*
 * Turns the horse's animator state into sound, once a frame. Update reads the movement number and
 * the celebration state, compares them with what it stored the frame before, and starts or stops a
 * clip only on a change. The stored state is therefore what keeps a clip from restarting every
 * frame. LoopGait picks the running loop by whether the horse is in water.
 */
#include "racing/horse/RaceHorseSounds.h"

#include "racing/horse/AnimState.h"

#include "core/effects/Splasher.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RequiredReferences.h"

namespace QuillmoorGames::Stallwend::RaceScene {

using RacingScripts::AnimState;

void RaceHorseSounds::Awake() {
    anim = GetComponent<engine::anim::Animator>();
    audioSource = GetComponent<engine::audio::AudioSource>();
    splasher = GetComponent<Splasher>();
}

void RaceHorseSounds::Update() {
    if (!anim) return;
    SoundManager* sound = SoundManager::Instance();
    animState = anim->GetInteger("movementStatus");
    const bool inCelebrate = anim->GetCurrentAnimatorStateInfo(0).IsName(CELEBRATE_STATE);
    const bool inWater = splasher && splasher->inWater;
    if (inCelebrate && !celebrating) {
        // Forgetting the gait here makes the first trotting or galloping frame after the
        // celebration count as a change, so the loop starts again.
        currentState = MovementState::STOPPED;
        if (sound) sound->PlayOnce(rear, audioSource.Get());
    } else if (!inCelebrate) {
        const MovementState before = currentState;
        switch (static_cast<AnimState>(animState)) {
        case AnimState::TROTTING: currentState = MovementState::TROTTING; break;
        case AnimState::GALLOPING: currentState = MovementState::GALLOPING; break;
        case AnimState::JUMPING:
            // The animator reports JUMPING for many frames in a row; this check plays the jump
            // clip on the first one only.
            if (currentState != MovementState::JUMPING) {
                if (sound) sound->PlayOnce(jump, audioSource.Get());
                currentState = MovementState::JUMPING;
            }
            break;
        default:
            if (currentState != MovementState::STOPPED) {
                if (sound)
                    for (const Clip* clip : {&jump, &trotting, &gallop}) sound->StopSound(*clip, audioSource.Get());
                currentState = MovementState::STOPPED;
            }
            break;
        }
        const bool gait = currentState == MovementState::TROTTING || currentState == MovementState::GALLOPING;
        // A gait loop starts on a new gait, or on entering or leaving water within the same gait.
        // A steady gallop on dry ground does nothing here.
        if (gait && (before != currentState || inWater != previousInWater)) LoopGait();
    }
    previousInWater = inWater;
    celebrating = inCelebrate;
}

void RaceHorseSounds::LoopGait() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !audioSource) return;
    const bool inWater = splasher && splasher->inWater;
    sound->PlaySfxLoop(inWater ? inWaterClip : gallop, audioSource.Get());
}

void RaceHorseSounds::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("trotting", trotting).Need("gallop", gallop).Need("jump", jump).Need("rear", rear)
        .Need("inWaterClip", inWaterClip);
}

}
