#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On entering its state, the animated object is activated.
class PopInSMB : public engine::anim::StateMachineBehaviour {
public:
    void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

// On leaving its state, the animated object's parent is deactivated and destroyed.
class PopOutSMB : public engine::anim::StateMachineBehaviour {
public:
    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
