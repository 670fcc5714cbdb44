#pragma once

#include "core/sound/SoundManager.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend::MainScene {

// A looping sound on the animated object's audio source while its animation state plays.
class LoopSoundBehaviour : public engine::anim::StateMachineBehaviour {
public:
    Clip stateLoopSound;

    void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

private:
    engine::Ref<engine::audio::AudioSource> audioSource;
};

}
