#pragma once

#include "mainscene/shell/ScreenshotSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/ScreenCapture.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// Captures the screen for a screenshot post: tells the main view first (it hides its panels
// and holds the capture back meanwhile), then takes the screen at the end of the first frame
// in which the capture is allowed.
class ScreenshotTaker : public engine::Behaviour, public MainScene::ScreenshotSource {
public:
    engine::Event<> TakingScreenshotEvent;
    engine::Event<const engine::render::RgbImage&> ScreenshotTaken;
    bool canTakeScreenshot = true;

    // Adds the handler to ScreenshotTaken for as long as the token lives, and starts a capture.
    [[nodiscard]] engine::Subscription TakeScreenshot(ScreenshotTakenHandler handler);

    engine::Event<>& TakingScreenshot() override { return TakingScreenshotEvent; }
    void AddScreenshotTaken(ScreenshotTakenHandler handler) override;
    void ToggleHaltScreenshot(bool toggle) override { canTakeScreenshot = toggle; }

private:
    engine::Routine Capture();
    std::vector<engine::Subscription> listeners;
};

}
