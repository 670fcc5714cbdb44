/*
 * Keeps the screen size in the current runtime's Screen instance, which both getters read afresh
 * on each call.
 */
#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"

#include <string>

namespace engine::render {

int Screen::width() { return Runtime::Current().Single<Screen>().width_; }

int Screen::height() { return Runtime::Current().Single<Screen>().height_; }

void Screen::SetResolution(int width, int height) {
    // Both sides are checked before either is written, so a refused size never leaves one side
    // changed.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Warning("screen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                     " is refused (each side 1 to " + std::to_string(kMaxSide) + "); the screen stays as it was");
        return;
    }
    Screen& s = Runtime::Current().Single<Screen>();
    s.width_ = width;
    s.height_ = height;
}

}
