#pragma once

#include "engine/render/ScreenCapture.h"

#include <cstdint>
#include <vector>

namespace engine::render {

// JPEG encoding with libjpeg-turbo.
class JpegEncoder {
public:
    static constexpr int kMinQuality = 1;
    static constexpr int kMaxQuality = 100;

    // The image as a baseline JPEG file. A quality outside 1..100 is clamped into it (with a
    // warning); an image whose size does not match its pixels, or an encoder failure, gives
    // no bytes and an error log line.
    static std::vector<std::uint8_t> Encode(const RgbImage& image, int quality);
};

}
