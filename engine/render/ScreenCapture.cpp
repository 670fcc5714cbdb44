/*
 * Collects capture requests during a frame and serves them together at its end with one shared
 * image, filled by the front end's handler or left black.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

#include <string>

namespace engine::render {

// The hook captures this, so the object must stay at the same address while subscribed.
ScreenCapture::ScreenCapture(Runtime& runtime)
    : frameHook_(runtime.OnPhase(FramePhase::EndOfFrame, [this] { OnEndOfFrame(); })) {}

void ScreenCapture::RequestCapture(CapturedHandler onCaptured) {
    if (onCaptured) requests_.push_back(std::move(onCaptured));
}

void ScreenCapture::OnEndOfFrame() {
    if (requests_.empty()) return;
    std::vector<CapturedHandler> due;
    // Emptying requests_ first lets a handler ask for another capture without changing the list
    // being walked.
    due.swap(requests_);
    const int width = Screen::width();
    const int height = Screen::height();
    RgbImage screen(width, height);
    if (fill_) {
        fill_(screen);
        // The fill gets a mutable image and may resize it, so its shape is checked again before
        // handlers see it.
        if (!screen.IsValid() || screen.width != width || screen.height != height) {
            Log::Error("capture: the screen fill left an image of " + std::to_string(screen.width) + "x" +
                       std::to_string(screen.height) + " with " + std::to_string(screen.pixels.size()) +
                       " bytes where the screen is " + std::to_string(width) + "x" + std::to_string(height) +
                       "; captured black instead");
            screen = RgbImage(width, height);
        }
    }
    ++captures_;
    for (auto& handler : due) handler(screen);
}

}
