#pragma once

namespace engine::render {

// The size of the current runtime's screen in pixels; the front end sets it.
class Screen {
public:
    static int width();
    static int height();
    static constexpr int kMaxSide = 8192;
    // Sides from 1 to kMaxSide; anything else is refused with a log line.
    static void SetResolution(int width, int height);

private:
    int width_ = 1280;
    int height_ = 720;
};

}
