/*
 * Runs a screen capture as a coroutine and hands the image to the subscribers of ScreenshotTaken,
 * whether they asked for this capture or registered for all of them.
 */
#include "online/social/ScreenshotTaker.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

engine::Subscription ScreenshotTaker::TakeScreenshot(ScreenshotTakenHandler handler) {
    // Subscribed before the capture starts, so the handler cannot miss its image.
    engine::Subscription token = ScreenshotTaken.Subscribe(std::move(handler));
    StartCoroutine(Capture());
    return token;
}

void ScreenshotTaker::AddScreenshotTaken(ScreenshotTakenHandler handler) {
    listeners.push_back(ScreenshotTaken.Subscribe(std::move(handler)));
}

engine::Routine ScreenshotTaker::Capture() {
    // Raised before the flag is read, so that a listener can clear canTakeScreenshot and hold the
    // capture back until it sets the flag again.
    TakingScreenshotEvent.Raise();
    while (!canTakeScreenshot) co_await engine::NextFrame{};
    engine::Ref<ScreenshotTaker> self(this);
    runtime().Single<engine::render::ScreenCapture>().RequestCapture([self](const engine::render::RgbImage& image) {
        if (auto* taker = self.Get()) taker->ScreenshotTaken.Raise(image);
    });
}

}
