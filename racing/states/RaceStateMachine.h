#pragma once

#include "racing/states/RACESTATUS.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/Callbacks.h"

#include <vector>

namespace RacingScripts {

class RaceManager;
class RaceState;

// Holds the five state components (in RACESTATUS order), runs the active one every frame, passes
// the room's notifications to it, and changes state on every client by a remote call.
class RaceStateMachine : public engine::Behaviour, public engine::net::Callbacks {
public:
    static constexpr const char* GO_TO_STATE_RPC = "GoToStateRPC";

    engine::Ref<RaceState> activeState;
    std::vector<RaceState*> raceStates;
    RACESTATUS activeStateEnum = RACESTATUS::WAITING;
    RACESTATUS previousActiveStateEnum = RACESTATUS::WAITING;

    void InitializeStates(RaceManager& raceManager);
    // To every client (at once here).
    void GoToState(int currentState, int newState);
    // Master only: the current state to one player who has just entered.
    void SetPlayerState(const engine::net::PlayerPtr& player, int currentState, int newState);
    // The remote call. From the master; the one exception is the step from WAITING to
    // READYING_UP, which any player may send and which acts only while this client waits.
    void GoToStateRPC(int currentState, int newState);
    // The change itself, as this client decides it (the countdown's end).
    void ChangeState(int currentState, int newState);
    void StartMachine();
    RACESTATUS GetActiveState() const { return activeStateEnum; }
    bool IsActive(RACESTATUS state) const { return activeState && activeStateEnum == state; }
    template <class T>
    T* State(RACESTATUS state) const;

    void Awake() override;
    void Update() override;
    void OnPlayerEnteredRoom(const engine::net::PlayerPtr& player) override;
    void OnPlayerLeftRoom(const engine::net::PlayerPtr& player) override;
    void OnLeftRoom() override;
    void OnJoinedRoom() override;
    void OnMasterClientSwitched(const engine::net::PlayerPtr& newMaster) override;
};

template <class T>
T* RaceStateMachine::State(RACESTATUS state) const {
    const auto i = static_cast<std::size_t>(state);
    return i < raceStates.size() ? dynamic_cast<T*>(raceStates[i]) : nullptr;
}

}
