/*
 * Keeps a jump's animation and its height change apart: PerformJump only sets the trigger, while
 * StartJumpCoroutine, registered by name in Awake, starts the height curve. isJumping is true just
 * while that curve runs, and PerformJump ignores requests then.
 */
#include "racing/prototype/HorseJump.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void HorseJump::Awake() {
    anim = GetComponent<engine::anim::Animator>();
    RegisterMethod("StartJumpCoroutine", &HorseJump::StartJumpCoroutine);
}

void HorseJump::PerformJump(engine::Transform*) {
    if (isJumping) return;
    if (auto* animator = anim.Get()) animator->SetTrigger(JUMP_TRIGGER);
}

void HorseJump::StartJumpCoroutine() { StartCoroutine(Jump()); }

engine::Routine HorseJump::Jump() {
    const float y0 = transform().position().y;
    isJumping = true;
    double elapsed = 0;
    // A zero or negative time is no jump: it lands at once.
    while (jumpTime > 0 && elapsed < jumpTime - engine::Time::DueTolerance(jumpTime)) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::Current().deltaTime();
        // The last frame can overshoot; held at 1, p gives h = 0 and an exact return to y0.
        const float p = engine::Mathf::Clamp01(static_cast<float>(elapsed / jumpTime));
        // With y0 = 0 and jumpHeight = 2, a quarter of the time gives h = 0.75 and a height of
        // 1.5.
        const float h = 4 * p * (1 - p);
        if (auto* target = targetTransform.Get()) {
            const engine::Vector3 at = target->position();
            // x and z are read afresh each frame, so other movement during the jump is kept.
            target->SetPosition({at.x, engine::Mathf::Lerp(y0, jumpHeight, h), at.z});
        }
    }
    isJumping = false;
}

void HorseJump::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("targetTransform", targetTransform);
}
