#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UITouchHandler.h"

namespace QuillmoorGames::Stallwend::MainScene {

// Turns a model shown in a panel about the vertical axis as the player drags across the
// panel's area: to the right turns it the negative way. Nothing turns while the game is paused.
class UIModelRotator : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    engine::Ref<engine::Transform> target;
    float turnSpeed = 1.5f;
    float m_TurnSmoothing = 0;
    float targetYRot = 0;
    engine::Quaternion targetTransformRot = engine::Quaternion::identity;

    void RotateTarget(float deltaX, float deltaY);
    void OnDrag(engine::Vector2 delta) override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};

}
