/*
 * Turns drags into a heading for the target model, kept in targetYRot. Awake takes the starting
 * heading from the target, so the first drag carries on from how the model was placed.
 */
#include "mainscene/equip/UIModelRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"

#include <limits>

namespace QuillmoorGames::Stallwend::MainScene {

void UIModelRotator::Awake() {
    if (engine::Transform* t = target.Get()) {
        targetTransformRot = t->localRotation();
        targetYRot = targetTransformRot.eulerAngles().y;
    }
}

void UIModelRotator::OnDrag(engine::Vector2 delta) {
    if (target && gameObject().activeInHierarchy()) RotateTarget(delta.x, delta.y);
}

void UIModelRotator::RotateTarget(float deltaX, float) {
    const auto& time = engine::Time::Current();
    // No positive number is below denorm_min, so this stops a time scale of 0 but lets the slowest
    // motion through.
    if (time.timeScale() < std::numeric_limits<float>::denorm_min()) return;
    engine::Transform* t = target.Get();
    if (!t) return;
    // At the default speed of 1.5, a drag of 10 takes 15 degrees off the heading.
    targetYRot -= turnSpeed * deltaX;
    targetTransformRot = engine::Quaternion::Euler(0, targetYRot, 0);
    if (m_TurnSmoothing > 0)
        t->SetLocalRotation(engine::Quaternion::Slerp(t->localRotation(), targetTransformRot,
                                                      m_TurnSmoothing * static_cast<float>(time.deltaTime())));
    else
        t->SetLocalRotation(targetTransformRot);
}

void UIModelRotator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("target", target);
}

}
