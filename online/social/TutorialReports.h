#pragma once

#include "engine/core/Event.h"

#include <string>

namespace QuillmoorGames::Stallwend {

// The main-scene tutorial as the app events hear it (found by type when the logger starts; the
// onboarding's tutorial implements it): its end, with whether it was completed by force and
// the step active then, and the start of each step.
class TutorialReports {
public:
    virtual ~TutorialReports() = default;
    virtual engine::Event<bool, const std::string&>& TutorialCompleted() = 0;   // skipped, last active frame
    virtual engine::Event<const std::string&, int>& TutorialFrameStarted() = 0; // event name, frame index
};

}
