#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The horse shop on the hub's object, whose buy of a horse (after its level and price
// checks, spending nothing itself) the stables turn into a delivery. The shop serves it.
class BoughtHorseSource {
public:
    using BoughtHorseEvent = engine::Event<BoughtHorseSource&, const IntIdEventArgs&>; // ID = catalogue id
    virtual ~BoughtHorseSource() = default;
    virtual BoughtHorseEvent& OnBoughtHorse() = 0;
};

}
