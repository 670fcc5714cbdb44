/*
 * Ties objects to animator states: entering the first state switches the animator's object on, and
 * leaving the second switches off and destroys its parent.
 */
#include "ui/PopInSMB.h"

#include "engine/anim/Animator.h"

void PopInSMB::OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&, int) {
    animator.gameObject().SetActive(true);
}

void PopOutSMB::OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&, int) {
    auto* parent = animator.transform().parent();
    if (!parent) return;
    parent->gameObject().SetActive(false);
    engine::Object::Destroy(&parent->gameObject());
}
