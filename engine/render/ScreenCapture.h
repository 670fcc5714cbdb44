#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::render {

// An RGB image, 8 bits a channel, rows from the top, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}
    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 3;
    }
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

// Reading the screen into an image. A capture is asked for during a frame and made at
// that frame's end, after everything has drawn: the frame loop calls OnEndOfFrame in its
// end-of-frame phase. The image has the size of the runtime's Screen. The headless engine has no pixels of its own, so the front end
// fills the image (SetFill); without a fill the screen reads black.
class ScreenCapture {
public:
    ScreenCapture() = default;
    // As the runtime's single instance: captures are made in its end-of-frame phase.
    explicit ScreenCapture(Runtime& runtime);

    using FillHandler = std::function<void(RgbImage&)>;
    using CapturedHandler = std::function<void(const RgbImage&)>;

    void SetFill(FillHandler fill) { fill_ = std::move(fill); }

    // onCaptured gets the screen at the end of the current frame.
    void RequestCapture(CapturedHandler onCaptured);
    std::size_t PendingRequests() const { return requests_.size(); }

    // Makes one screen image for the requests made before this call and hands it to each,
    // in request order; a request made by one of them waits for the next frame.
    void OnEndOfFrame();
    int Captures() const { return captures_; }

private:
    FillHandler fill_;
    std::vector<CapturedHandler> requests_;
    int captures_ = 0;
    Subscription frameHook_;
};

}
