/*
 * Starts a loop when an animation state is entered and stops it on exit, using the source
 * remembered from the entry.
 */
#include "core/sound/LoopSoundBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

namespace QuillmoorGames::Stallwend::MainScene {

void LoopSoundBehaviour::OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                                      int) {
    if (!stateLoopSound) return;
    audioSource = animator.GetComponent<engine::audio::AudioSource>();
    if (auto* sound = SoundManager::Instance()) sound->PlaySfxLoop(stateLoopSound, audioSource.Get());
}

void LoopSoundBehaviour::OnStateExit(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) {
    if (!stateLoopSound) return;
    // Stops the source only while it still holds this clip, so another loop started there
    // meanwhile plays on.
    if (auto* sound = SoundManager::Instance()) sound->StopSound(stateLoopSound, audioSource.Get());
}

}
