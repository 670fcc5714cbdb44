#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::anim {
class Animator;
}

// An earlier jump: the animator's "Jump" trigger, and a height curve 4p(1 - p) that lifts the
// target from its height to jumpHeight at half time and sets it back down.
class HorseJump : public engine::Behaviour {
public:
    static constexpr const char* JUMP_TRIGGER = "Jump";

    float jumpTime = 1;
    float jumpHeight = 1;
    bool isJumping = false;
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Transform> targetTransform;

    void PerformJump(engine::Transform* target);
    void StartJumpCoroutine();
    engine::Routine Jump();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};
