#pragma once

#include "engine/net/Types.h"

namespace QuillmoorGames::Stallwend {

// Why the game went offline by itself while the player meant to play online, until a screen has
// told the player: the main scene's notice, or the lobby of the race that became an offline one.
// A runtime single (rt.Single<WentOffline>()): it outlives the scene change that going offline
// makes. Nothing is noted without a server set up, where playing offline is all there is, nor in
// the first run, which plays offline by design.
class WentOffline {
public:
    enum class Cause { None = 0, ServerFull = 1, ServerUnreachable = 2, ConnectionLost = 3 };

    // A connection to the server that did not come about: refused at its user limit, or not made.
    void NoteConnectFailed(engine::net::DisconnectCause cause);
    // A connection lost once it was made; the client's own disconnection is no loss. A cause
    // still untold stands (a failed connection's disconnection follows its failure).
    void NoteLost(engine::net::DisconnectCause cause);
    // A race the loss cut short gave back the energy its start took: the next lobby says so, and
    // whether the race had begun (lost as it ran) or not (lost at its countdown).
    void NoteEnergyGivenBack(int energy, bool raceBegun) {
        energyGivenBack = energy;
        cutRaceBegun = raceBegun;
    }
    Cause Untold() const { return untold; }
    int EnergyGivenBack() const { return energyGivenBack; }
    bool CutRaceBegun() const { return cutRaceBegun; }
    void Told() {
        untold = Cause::None;
        energyGivenBack = 0;
        cutRaceBegun = false;
    }

private:
    bool Noting() const;
    Cause untold = Cause::None;
    int energyGivenBack = 0;
    bool cutRaceBegun = false;
};

}
