#pragma once

#include "racing/states/RaceState.h"

#include <string>

namespace RacingScripts {

class RaceHorseController;
class RaceRewardSequence;

// ACTIVE: the run. Each client judges its own horse's finish and reports it; the master places
// the finishers in the order their reports reach it, names the leader, and ends the race 4 s
// after every horse still on the course has finished. Offline it finishes the computer-driven
// horses; a spectator's camera follows the leader; a free run measures its distance and offers a
// continue for gems when the energy runs out.
class StateRaceActive : public RaceState {
public:
    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGems";
    static constexpr const char* RACE_FINISHED_RPC = "OnRaceFinishedRPC";
    static constexpr const char* ADD_TO_SCOREBOARD_RPC = "SendPlayerToAddToScoreboardRPC";
    static constexpr const char* RACE_RESULT_RPC = "SendPlayerRaceResult";
    static constexpr const char* LEADING_RACER_RPC = "SetLeadingRacerRPC";
    static constexpr const char* SPECTATING_TEXT = "Spectating";
    static constexpr double COMPLETE_DELAY = 4.0;
    static constexpr float REWARD_DELAY = 3.0f;
    static constexpr double PODIUM_DELAY = 3.0;
    static constexpr double PODIUM_CAMERA_DELAY = 2.0;
    static constexpr double PERSPECTIVE_DELAY = 2.0;
    static constexpr double CONTINUE_TIMER_DELAY = 2.0;
    static constexpr double RESTART_DELAY = 2.5;
    static constexpr int PODIUM_PLACES = 3;

    bool canChangeHorsePerspective = true;
    bool hasStartedGoToStateCountdown = false;
    bool hasFinishedRace = false;
    float finishLinePos = 0;
    bool foundWinningRacer = false;
    double continueTime = 0;
    bool continueCountdownActive = false;
    float horseStartPosZ = 0;
    bool isWinningRacer = false;
    int cContinuations = 0;
    engine::Ref<RaceRewardSequence> postGameRewardAllocator;
    // A continue offer is open (from the energy running out until it is bought or runs out).
    bool continueOffered = false;

    void OnRaceFinished();
    void OnRaceFinishedRPC();
    void SendPlayerToAddToScoreboardRPC(const std::string& nickname);
    void SendPlayerRaceResult(int placement);
    void SetLeadingRacerRPC(int viewID);
    void SendPlayerToAddToScoreboard(const std::string& nickname);
    void MonitorHorsePosition();
    void FindAndSetLeadingRacer();
    void ManageSpectatorView();
    void MonitorAIHorsePositions();
    void SendHorseToPodium(RaceHorseController& horse, float time);
    void GoToStateWithDelay(float timeDelay);
    void SetCameraToPodiumView();
    void EnableCanChangeHorsePerspective();
    void ContinueRace();
    int CalculateContinueCost() const;
    void ContinueFreeRun();
    void RestartFreeRun();
    void ActivateContinueTimer();
    void OnEnergyExpired();
    // Every horse still on the course has crossed (a computer-driven or this client's horse) or
    // its owner has reported.
    bool AllHorsesFinished() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void StartState(int previousState) override;
    void StateUpdate() override;
    void OnEnd() override;
    void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) override;
    void OnMasterClientSwitchedState() override;

private:
    void PlaceFinisher(const engine::net::PlayerPtr& finisher);
    // The horses on the course that have not finished yet (nor reported a finish).
    int RunnersStillRacing() const;
    engine::Routine PodiumAfter(engine::Ref<RaceHorseController> horse, float time);
    void UpdateContinueOffer();

    engine::Subscription energyExpired;
    int offer = 0;  // counts the continue offers, so a late timer of an earlier offer does nothing
};

}
