#pragma once

#include "racing/states/RaceState.h"

#include "engine/net/Stream.h"

namespace RacingScripts {

// COMPLETE: the results for 10 s (a free run's score for 3 s), the leader's celebration, then the
// master puts every horse back in its lane and starts the next ready-up (or waits).
class StateRaceComplete : public RaceState, public engine::net::StreamObserver {
public:
    static constexpr double LEADER_CELEBRATION_DELAY = 6.2;
    static constexpr double FREE_RUN_SCORE_DELAY = 1.5;
    static constexpr float FREE_RUN_RESULTS_TIME = 3.0f;

    double currentCountdownTime = 0;
    bool canCountdown = true;

    void HandlePostRaceFreeRunUI();
    void LeaderCelebration();
    void SetCameraToPodiumView();
    void StopTimer() { canCountdown = false; }
    void ChangeCameraTargetToLeader();

    void StartState(int previousState) override;
    void StateUpdate() override;
    void OnEnd() override;
    void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnSerializeView(engine::net::Stream& stream) override;
};

}
