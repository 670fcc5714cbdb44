#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <string>

namespace engine::render {

ScreenCapture::ScreenCapture(Runtime& runtime)
    : frameHook_(runtime.OnPhase(FramePhase::EndOfFrame, [this] { OnEndOfFrame(); })) {}

void ScreenCapture::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Warning("capture: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused (each side 1 to " + std::to_string(kMaxSide) + "); it stays " +
                     std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    width_ = width;
    height_ = height;
}

void ScreenCapture::RequestCapture(CapturedHandler onCaptured) {
    if (onCaptured) requests_.push_back(std::move(onCaptured));
}

void ScreenCapture::OnEndOfFrame() {
    if (requests_.empty()) return;
    std::vector<CapturedHandler> due;
    due.swap(requests_);
    RgbImage screen(width_, height_);
    if (fill_) {
        fill_(screen);
        if (!screen.IsValid() || screen.width != width_ || screen.height != height_) {
            Log::Error("capture: the screen fill left an image of " + std::to_string(screen.width) + "x" +
                       std::to_string(screen.height) + " with " + std::to_string(screen.pixels.size()) +
                       " bytes where the screen is " + std::to_string(width_) + "x" + std::to_string(height_) +
                       "; captured black instead");
            screen = RgbImage(width_, height_);
        }
    }
    ++captures_;
    for (auto& handler : due) handler(screen);
}

}
