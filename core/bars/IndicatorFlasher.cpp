/*
 * Switches the alpha tween on its own object between a single flash and a loop. Both calls get the
 * tween through Tween, which looks it up again when the stored reference is empty, and do nothing
 * if there is none.
 */
#include "core/bars/IndicatorFlasher.h"

#include "engine/ui/TweenAlpha.h"

using engine::ui::UITweener;

void IndicatorFlasher::Awake() { _indicatorFlashTween = GetComponent<engine::ui::TweenAlpha>(); }

engine::ui::TweenAlpha* IndicatorFlasher::Tween() {
    if (!_indicatorFlashTween) _indicatorFlashTween = GetComponent<engine::ui::TweenAlpha>();
    return _indicatorFlashTween.Get();
}

void IndicatorFlasher::FlashIndicatorOnce() {
    auto* tween = Tween();
    if (!tween) return;
    if (tween->style != UITweener::Style::Loop && !tween->enabled()) tween->SetEnabled(true);
    tween->PlayForward();
}

void IndicatorFlasher::ToggleLoopIndicatorFlash(bool on) {
    auto* tween = Tween();
    if (!tween) return;
    if (on) {
        tween->style = UITweener::Style::Loop;
        tween->SetEnabled(true);
        return;
    }
    tween->style = UITweener::Style::Once;
    // Rewound before it is disabled, so the widget does not stay at a half-faded alpha.
    tween->ResetToBeginning();
    tween->SetEnabled(false);
}
