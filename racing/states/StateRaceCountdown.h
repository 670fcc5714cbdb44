#pragma once

#include "racing/states/RaceState.h"

#include "engine/core/Event.h"

namespace RacingScripts {

// COUNTING_DOWN: the shared 3-2-1 on the master's stamp of the server clock; every client spends
// its own race energy (when it has a race horse; the race manager holds it as the race's stake)
// and goes ACTIVE by itself on its first frame past the stamp. Sent back to WAITING, a client gets
// the energy it spent back.
class StateRaceCountdown : public RaceState {
public:
    int nextCount = 3;
    engine::Event<> CountdownStarted;

    void StartState(int previousState) override;
    void StateUpdate() override;
    void OnEnd() override;
    void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnLeftRoomState() override;
};

}
