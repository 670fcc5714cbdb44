#pragma once

#include "racing/states/RaceState.h"

#include "engine/net/Stream.h"

namespace RacingScripts {

// READYING_UP: online, a 60 s ready-up that the master runs and streams (the room closes below
// 5 s, racers without the energy are sent home from 2 s before the end); offline and in free
// run the start button, shown while the horse has the energy.
class StateReadyingUp : public RaceState, public engine::net::StreamObserver {
public:
    static constexpr const char* LEAVE_RACE_RPC = "LeaveRaceRPC";
    static constexpr const char* STARTING_IN_TEXT = "Starting in: ";
    static constexpr float CLOSE_ROOM_TIME = 5.0f;
    static constexpr float KICK_TIME = 2.0f;
    static constexpr double KICK_INTERVAL = 0.2;
    static constexpr double KICK_MASTER_DELAY = 1.0;

    double currentCountdownTime = 0;
    bool hasKickedPlayers = false;

    void StartRaceCountdown();
    void CheckRaceEligibility(bool canRace);
    void CheckFreeRunEligibility(bool canFreeRun);
    void KickPlayer(const engine::net::PlayerPtr& player);
    void KickMasterPlayer();
    void LeaveRaceRPC();
    void KickPlayersWithNoEnergy();

    void Awake() override;
    void StartState(int previousState) override;
    void StateUpdate() override;
    void OnEnd() override;
    void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnSerializeView(engine::net::Stream& stream) override;

private:
    void PerformCountdown();

    engine::Subscription raceEligibility, freeRunEligibility;
};

}
