#pragma once

#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITouchHandler.h"

namespace engine::ui {

// A progress bar that the player sets: a press or a drag along its touch area (left end 0,
// right end 1) sets the value.
class UISlider : public UIProgressBar, public UITouchHandler {
public:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    void SetFromTouch();
};

}
