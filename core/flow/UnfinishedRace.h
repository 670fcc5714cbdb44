#pragma once

namespace QuillmoorGames::Stallwend {

// The race scene's race as the lost-connection handler sees it (found by type): a race the lost
// connection cuts short, before it paid the player, gives back the energy its start took.
class UnfinishedRace {
public:
    virtual ~UnfinishedRace() = default;
    // The energy given back to the horse that paid it; 0 when the race took none or paid already.
    virtual int GiveBackEnergy() = 0;
};

}
