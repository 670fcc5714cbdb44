#pragma once

#include "engine/anim/AnimatorMachine.h"

namespace engine::anim {

class Animator;

// A callback placed on an animator state: it hears the state entered, updated each frame
// it plays, and left. Public, so that tests can drive a state's enter and exit directly.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
};

}
