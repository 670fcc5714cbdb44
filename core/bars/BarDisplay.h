#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine::ui {
class UILabel;
class UIProgressBar;
}

namespace QuillmoorGames::Stallwend {

// An animated progress bar with an optional "value/max" label (the object's third child).
// When the maximum grows (a level was gained) the bar first runs to its end and wraps.
class BarDisplay : public engine::Behaviour {
public:
    static constexpr float LERP_MULTIPLIER = 3.0f;

    void UpdateDisplay(float value, float max);
    // At once, without animation or events.
    void UpdateDisplayQuick(float value, float max);
    void UpdatePreviousMax(float newMax) { previousMax = newMax; }
    // At once, and later updates move on from there as from a settled bar: a scene's first
    // showing of a stored value, which a count up from empty would misstate for a moment.
    void ShowSettled(float value, float max);

    bool updating() const { return updating_; }
    // The bar is first running to its end before it wraps.
    bool wrapPending() const { return fullBarReached; }
    float sliderValue() const;

    engine::Event<> EndOfBarReached;
    engine::Event<> BarUpdateComplete;

    void Awake() override;
    void Update() override;

private:
    void Initialise();
    void WriteLabel(float value, float max);

    engine::Ref<engine::ui::UIProgressBar> percentSlider;
    engine::Ref<engine::ui::UILabel> fractionLabel;
    float currentPercentValue = 0;
    bool updating_ = false;
    bool initialised = false;
    bool fullBarReached = false;
    float previousMax = 0;
    float currentValue = 0;
    float currentMax = 0;
};

}
