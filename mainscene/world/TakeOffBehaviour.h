#pragma once

#include "core/sound/SoundManager.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioSource;
}

namespace QuillmoorGames::Stallwend::MainScene {

// On a winged horse's take-off state: plays the state's sound and, once the clip's "LiftOff"
// curve reaches 0, lifts the horse off. A copy of another player's horse has its movement
// switched off, so it never lifts itself; its height arrives by position sync.
class TakeOffBehaviour : public engine::anim::StateMachineBehaviour {
public:
    Clip stateEnterSound;
    engine::Ref<engine::audio::AudioSource> audioSource;
    bool liftOffStarted = false;

    void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}
