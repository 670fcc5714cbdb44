/*
 * Empty default callbacks, so a subclass overrides just the enter, update or exit it needs.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace engine::anim {

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

}
