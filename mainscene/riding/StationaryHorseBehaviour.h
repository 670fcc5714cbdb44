#pragma once

#include "core/sound/SoundManager.h"

#include "engine/anim/StateMachineBehaviour.h"

namespace QuillmoorGames::Stallwend::MainScene {

// On the states that end a trick (rear, kick, bow, standing up): plays the state's sound on
// entry and hands the horse back to its movement when the state is left. Lying down itself
// carries none, so a horse lying down stays in its trick until it has stood up.
class StationaryHorseBehaviour : public engine::anim::StateMachineBehaviour {
public:
    Clip stateEnterSound;

    void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}
