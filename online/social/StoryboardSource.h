#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// The intro story as the app events hear it start (found by type when the logger starts; the
// onboarding's storyboard implements it).
class StoryboardSource {
public:
    virtual ~StoryboardSource() = default;
    virtual engine::Event<>& StoryStarted() = 0;
};

}
