#include "devconsole/MultipleButtonPressDetector.h"

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"

namespace QuillmoorGames::Stallwend {

MultipleButtonPressDetector::MultipleButtonPressDetector() {
    RegisterMethod("CountClick", &MultipleButtonPressDetector::CountClick);
}

void MultipleButtonPressDetector::Awake() {
    uiButton = GetComponent<engine::ui::UIButton>();
    // By name, so that the button skips the counter once this component is gone.
    if (auto* button = uiButton.Get()) button->onClick.Add(*this, "CountClick");
}

void MultipleButtonPressDetector::CountClick() {
    ++numClicks;
    if (!timerRunning) timerRunning = true;
    if (numClicks == numClicksToDetect) MultipleClicksDetected.Raise();
}

void MultipleButtonPressDetector::Update() {
    if (!timerRunning) return;
    currentTime += engine::Time::Current().deltaTime();
    if (currentTime > clickNumResetTime + engine::Time::DueTolerance(clickNumResetTime)) {
        numClicks = 0;
        timerRunning = false;
        currentTime = 0.0;
    }
}

}
