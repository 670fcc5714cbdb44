#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine::render {
struct RgbImage;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The screenshot taker as the main view shell clears the screen for it (found by type when the
// shell is created; may be missing). The social ScreenshotTaker implements it.
class ScreenshotSource {
public:
    using ScreenshotTakenHandler = std::function<void(const engine::render::RgbImage&)>;

    virtual ~ScreenshotSource() = default;
    // Raised when a capture is asked for, before it waits for ToggleHaltScreenshot(true).
    virtual engine::Event<>& TakingScreenshot() = 0;
    // Adds a handler to the list that every capture calls with the picture.
    virtual void AddScreenshotTaken(ScreenshotTakenHandler handler) = 0;
    // Sets whether the capture may be made (false holds it back).
    virtual void ToggleHaltScreenshot(bool toggle) = 0;
};

}
