/*
 * Start looks up both components on its own object and subscribes OnSelect to the input's
 * selection changes; without an input nothing is subscribed, without a collider only the toggling
 * is skipped.
 */
#include "ui/SubmitInputOnDeselect.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInputField.h"

void SubmitInputOnDeselect::Start() {
    colliderRef = GetComponent<engine::ui::UIBoxCollider>();
    inputRef = GetComponent<engine::ui::UIInputField>();
    if (auto* input = inputRef.Get()) Listen(input->selectionChanged, &SubmitInputOnDeselect::OnSelect);
}

void SubmitInputOnDeselect::OnSelect(bool selected) {
    if (auto* collider = colliderRef.Get()) collider->SetEnabled(!selected);
    if (!selected)
        if (auto* input = inputRef.Get()) input->Submit();
}
