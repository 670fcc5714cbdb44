/*
 * Runs the click callbacks only while the button is active and enabled.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UILabel.h"

namespace engine::ui {

UILabel* UIButton::label() const { return GetComponentInChildren<UILabel>(true); }

void UIButton::OnClick() {
    if (!isActiveAndEnabled()) return;
    onClick.Execute();
}

}
