/*
 * Links a button's clicks to a tap counter and a timer that Update advances while a series is
 * open.
 */
#include "devconsole/MultipleButtonPressDetector.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"

namespace QuillmoorGames::Stallwend {

void MultipleButtonPressDetector::Awake() {
    uiButton = GetComponent<engine::ui::UIButton>();
    // Bound to this component, so that the button skips the counter once it is gone.
    if (auto* button = uiButton.Get()) button->onClick.Add(*this, &MultipleButtonPressDetector::CountClick);
}

void MultipleButtonPressDetector::CountClick() {
    ++numClicks;
    if (!timerRunning) timerRunning = true;
    // Equality keeps a fourth tap in the same window from raising the event again.
    if (numClicks == numClicksToDetect) MultipleClicksDetected.Raise();
}

void MultipleButtonPressDetector::Update() {
    if (!timerRunning) return;
    currentTime += engine::Time::Current().deltaTime();
    if (currentTime > clickNumResetTime + engine::Time::DueTolerance(clickNumResetTime)) {
        // All three are cleared together, so the next tap opens a full window.
        numClicks = 0;
        timerRunning = false;
        currentTime = 0.0;
    }
}

}
