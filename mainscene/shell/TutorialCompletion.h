#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The main-scene tutorial's end, which the free currency drop waits for (found by type when its
// object is created). Raised once when the tutorial completes or is skipped, after "Mode" =
// "Game" and "TutorialIsComplete" are stored, beside the tutorial switch's own TutorialComplete.
class TutorialCompletion {
public:
    virtual ~TutorialCompletion() = default;
    virtual engine::Event<>& TutorialEnded() = 0;
};

}
