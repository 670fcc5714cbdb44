/*
 * Animates a progress bar and its fraction label towards a target. UpdateDisplay only records the
 * target; Update then moves the slider each frame and derives the label from its position, so both
 * run together. If the maximum has grown, the bar first fills against the old one, raises
 * EndOfBarReached and starts again from 0 against the new one. UpdateDisplayQuick and ShowSettled
 * write slider and label directly.
 */
#include "core/bars/BarDisplay.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace QuillmoorGames::Stallwend {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}

void BarDisplay::Awake() { Initialise(); }

void BarDisplay::Initialise() {
    // The display methods call this too, so a bar can be given values before its own Awake.
    if (initialised) return;
    percentSlider = GetComponent<engine::ui::UIProgressBar>();
    if (transform().childCount() > 2)
        fractionLabel = transform().GetChild(2)->GetComponent<engine::ui::UILabel>();
    initialised = true;
}

float BarDisplay::sliderValue() const { return percentSlider ? percentSlider->value() : 0.0f; }

void BarDisplay::WriteLabel(float value, float max) {
    if (auto* label = fractionLabel.Get())
        label->SetText(std::to_string(static_cast<long long>(std::ceil(value))) + "/" + engine::NumberText::Default(max));
}

void BarDisplay::UpdateDisplay(float value, float max) {
    Initialise();
    // The first maximum becomes the baseline, so a first showing does not count as growth.
    if (previousMax == 0) previousMax = max;
    currentPercentValue = max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f;
    // Going from 90 of 100 to 50 of 200, for example, the bar runs up to 100/100, drops to 0 and
    // then climbs to 0.25.
    if (max > previousMax) fullBarReached = true;
    currentValue = value;
    currentMax = max;
    updating_ = true;
}

void BarDisplay::UpdateDisplayQuick(float value, float max) {
    Initialise();
    if (auto* slider = percentSlider.Get()) slider->SetValueUnclamped(max != 0 ? value / max : 0.0f);
    WriteLabel(value, max);
}

void BarDisplay::ShowSettled(float value, float max) {
    UpdateDisplayQuick(value, max);
    // Without this baseline, a larger maximum in the first UpdateDisplay would be taken as the
    // starting one and the fill would be skipped.
    previousMax = max;
}

void BarDisplay::Update() {
    if (!updating_) return;
    auto* slider = percentSlider.Get();
    if (!slider) return;
    const float step = static_cast<float>(runtime().GetTime().deltaTime()) * LERP_MULTIPLIER;
    if (fullBarReached) {
        slider->SetValue(Lerp(slider->value(), 1.0f, step));
        // Only the shown number is overwritten; the target stays in currentPercentValue for the
        // second phase.
        currentValue = std::nearbyint(slider->value() * previousMax);
        WriteLabel(currentValue, previousMax);
        // Each step covers a share of the remaining distance, so the slider slows down near its
        // target; a threshold ends the phase instead of an exact match.
        if (slider->value() >= 0.99f) {
            fullBarReached = false;
            slider->SetValue(0);
            previousMax = currentMax;
            EndOfBarReached.Raise();
        }
        return;
    }
    slider->SetValue(Lerp(slider->value(), currentPercentValue, step));
    currentValue = std::nearbyint(slider->value() * currentMax);
    WriteLabel(currentValue, currentMax);
    if (std::abs(slider->value() - currentPercentValue) < 0.01f) {
        // Snaps the last hundredth, so that slider and label end on the exact target.
        slider->SetValue(currentPercentValue);
        currentValue = std::nearbyint(currentPercentValue * currentMax);
        WriteLabel(currentValue, currentMax);
        // Cleared before the event, so that a listener can start a new animation with
        // UpdateDisplay without it being switched off here.
        updating_ = false;
        BarUpdateComplete.Raise();
    }
}

}
