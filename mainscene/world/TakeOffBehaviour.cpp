/*
 * Times the lift-off and the sound of the take-off state. Entering resets the latch, updates watch
 * the curve until it is no longer negative, and leaving stops the sound.
 */
#include "mainscene/world/TakeOffBehaviour.h"

#include "mainscene/world/HorseMovementPegasus.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

namespace QuillmoorGames::Stallwend::MainScene {

void TakeOffBehaviour::OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&, int) {
    if (stateEnterSound) {
        audioSource = animator.GetComponent<engine::audio::AudioSource>();
        if (auto* sound = SoundManager::Instance()) sound->PlayOnce(stateEnterSound, audioSource.Get());
    }
    liftOffStarted = false;
}

void TakeOffBehaviour::OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&, int) {
    if (liftOffStarted || animator.GetFloat(HorseMovement::LIFT_OFF) < 0) return;
    if (auto* pegasus = animator.GetComponent<HorseMovementPegasus>(); pegasus && pegasus->enabled()) pegasus->LiftOff();
    // Latched even when no enabled movement was found, so LiftOff is called at most once per entry
    // and not on each later frame.
    liftOffStarted = true;
}

void TakeOffBehaviour::OnStateExit(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) {
    // The source is looked up only when a sound is set, so a state without one has nothing to
    // stop.
    if (auto* source = audioSource.Get())
        if (auto* sound = SoundManager::Instance()) sound->StopSound(stateEnterSound, source);
}

}
