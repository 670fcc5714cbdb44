#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class UIBoxCollider;
class UIInputField;
}

// Submits a text input when it loses the selection; while selected its touch area is off.
class SubmitInputOnDeselect : public engine::Behaviour {
public:
    void Start() override;

private:
    void OnSelect(bool selected);

    engine::Ref<engine::ui::UIBoxCollider> colliderRef;
    engine::Ref<engine::ui::UIInputField> inputRef;
};
