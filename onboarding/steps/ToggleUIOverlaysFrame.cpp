/*
 * Ends from its own queue, after the overlays are switched, so no outside event is needed. Empty
 * references are skipped.
 */
#include "onboarding/steps/ToggleUIOverlaysFrame.h"

#include "mainscene/follow/UIOverlay.h"

void ToggleUIOverlaysFrame::StartFrame() {
    StepFrame::StartFrame();
    if (!running()) return;
    Queue(Wait(0.5f));
    Queue([this] {
        for (auto& overlay : overlaysToAffect)
            if (auto* o = overlay.Get()) o->ToggleActivity(on);
    });
    Queue([this] { EndFrame(); });
    StartFrameEvents();
}
