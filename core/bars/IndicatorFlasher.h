#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class TweenAlpha;
}

// Flashes a widget by the alpha tween on its object: once, or in a loop until switched off.
class IndicatorFlasher : public engine::Behaviour {
public:
    void FlashIndicatorOnce();
    void ToggleLoopIndicatorFlash(bool on);

    void Awake() override;

private:
    engine::ui::TweenAlpha* Tween();

    engine::Ref<engine::ui::TweenAlpha> _indicatorFlashTween;
};
