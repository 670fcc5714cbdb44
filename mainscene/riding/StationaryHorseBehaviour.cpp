#include "mainscene/riding/StationaryHorseBehaviour.h"

#include "mainscene/riding/HorseStationaryAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

namespace QuillmoorGames::Stallwend::MainScene {

void StationaryHorseBehaviour::OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                                            int) {
    if (!stateEnterSound) return;
    if (auto* sound = SoundManager::Instance())
        sound->PlayOnce(stateEnterSound, animator.GetComponent<engine::audio::AudioSource>());
}

void StationaryHorseBehaviour::OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                                           int) {
    if (auto* tricks = animator.GetComponent<HorseStationaryAnimator>()) tricks->NotifyAnimationOver();
}

}
