#pragma once

namespace QuillmoorGames::Stallwend {

// The race scene's race as the lost-connection handler sees it (found by type): a race the lost
// connection cuts short, before it paid the player, gives back the energy its start took.
class UnfinishedRace {
public:
    virtual ~UnfinishedRace() = default;
    // The energy given back to the horse that paid it; 0 when the race took none or paid already.
    virtual int GiveBackEnergy() = 0;
    // Whether the race had begun to run (false through its countdown): asked before the give-back.
    virtual bool RaceBegun() const = 0;
};

}
