#pragma once

#include "racing/states/RaceState.h"

namespace RacingScripts {

// WAITING: a lobby until the course holds a second horse (an offline race leaves on its first
// frame, a free run at once); the master serves the waiting list and opens the room. In a race
// the low-energy warning follows the horse's energy meanwhile (a ready-up that fell back here
// may have left it up).
class StateWaitingForPlayers : public RaceState {
public:
    static constexpr const char* WAITING_TEXT = "Waiting for players...";

    void StartState(int previousState) override;
    void StateUpdate() override;
    void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnLeftRoomState() override;
    void OnEnd() override;

private:
    void ShowEnergyWarning(bool canRace);

    engine::Subscription raceEligibility;
};

}
