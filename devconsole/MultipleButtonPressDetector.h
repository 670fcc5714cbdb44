#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {

// Counts quick taps on the button of its object: the numClicksToDetect-th tap within
// clickNumResetTime seconds of the first raises MultipleClicksDetected once. The window runs
// from the first tap of a series (later taps do not stretch it); when it ends the count
// starts again.
class MultipleButtonPressDetector : public engine::Behaviour {
public:
    using OnMultipleClicksDetected = engine::Event<>;

    engine::Ref<engine::ui::UIButton> uiButton;
    int numClicks = 0;
    int numClicksToDetect = 3;
    float clickNumResetTime = 0.5f;
    bool timerRunning = false;
    double currentTime = 0.0;  // adds up frame times, so kept in double
    OnMultipleClicksDetected MultipleClicksDetected;

    void CountClick();

    void Awake() override;
    void Update() override;
};

}
