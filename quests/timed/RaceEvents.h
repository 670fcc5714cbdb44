#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// The race's start and finish as the timed events hear them. The race manager (a later
// folder) derives from it beside its Behaviour and raises the two events itself; the timed
// event model finds it by type when it is built and is absent from it outside the race scene.
class RaceEvents {
public:
    virtual ~RaceEvents() = default;

    // On every client when a race or free run goes live, spectators included.
    engine::Event<> RaceStarted;
    // On the client whose own race or run ended, after its result reached the level quests,
    // so that a stage filled by that result is completed only now.
    engine::Event<> RaceFinished;
};

}
