#include "racing/states/RaceStateMachine.h"

#include "racing/flow/RaceHud.h"
#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceState.h"

#include "engine/core/Log.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <string>

namespace RacingScripts {

void RaceStateMachine::Awake() { RegisterMethod(GO_TO_STATE_RPC, &RaceStateMachine::GoToStateRPC); }

void RaceStateMachine::InitializeStates(RaceManager& raceManager) {
    raceStates = GetComponents<RaceState>();
    for (RaceState* state : raceStates) state->Initialize(*this, raceManager);
}

void RaceStateMachine::GoToState(int currentState, int newState) {
    auto* view = GetComponent<engine::net::NetworkView>();
    if (!view || view->viewID() == 0) {
        ChangeState(currentState, newState);
        return;
    }
    // Out of the room the player is on the way home (the router leaves it before the fade):
    // the scene goes with the fade, and the step has no one to tell.
    if (!runtime().Single<engine::net::Client>().InRoom()) return;
    view->RPC(GO_TO_STATE_RPC, engine::net::RpcTarget::All, currentState, newState);
}

void RaceStateMachine::SetPlayerState(const engine::net::PlayerPtr& player, int currentState, int newState) {
    if (!RaceCalls::IsMaster() || !player) return;
    if (auto* view = GetComponent<engine::net::NetworkView>()) view->RPC(GO_TO_STATE_RPC, player, currentState, newState);
}

void RaceStateMachine::GoToStateRPC(int currentState, int newState) {
    const bool valid = [&] {
        for (int s : {currentState, newState})
            if (s < 0 || s >= static_cast<int>(raceStates.size())) return false;
        return true;
    }();
    if (!valid) {
        engine::Log::Warning("race: " + std::string(GO_TO_STATE_RPC) + " (" + std::to_string(currentState) + ", " +
                             std::to_string(newState) + ") names no state, ignored");
        return;
    }
    const bool readyUp = currentState == static_cast<int>(RACESTATUS::WAITING) &&
                         newState == static_cast<int>(RACESTATUS::READYING_UP);
    // Every client leaves WAITING by itself; another player's step only moves one that still waits.
    if (!RaceCalls::SentByMaster() && !(readyUp && IsActive(RACESTATUS::WAITING))) {
        if (!readyUp) RaceCalls::FromMaster(GO_TO_STATE_RPC);
        return;
    }
    ChangeState(currentState, newState);
}

void RaceStateMachine::ChangeState(int currentState, int newState) {
    if (newState < 0 || newState >= static_cast<int>(raceStates.size())) return;
    activeStateEnum = static_cast<RACESTATUS>(newState);
    previousActiveStateEnum = static_cast<RACESTATUS>(currentState);
    const bool first = activeState == nullptr;
    if (activeState) activeState->OnEnd();
    activeState = raceStates[static_cast<std::size_t>(newState)];
    // Whichever state this client enters the race in (a joiner takes the room's), the player's
    // counters come in with it; nothing in the race takes them out again.
    if (first && activeState->raceManager)
        if (RaceHud* hud = activeState->raceManager->raceGUIManager.Get()) hud->ShowCurrencyPanels();
    activeState->StartState(newState);
}

void RaceStateMachine::StartMachine() { GoToState(0, 0); }

void RaceStateMachine::Update() {
    if (activeState) activeState->StateUpdate();
}

void RaceStateMachine::OnPlayerEnteredRoom(const engine::net::PlayerPtr& player) {
    if (!activeState) return;
    activeState->OnPhotonPlayerConnectedState(player);
    if (RaceCalls::IsMaster())
        SetPlayerState(player, static_cast<int>(previousActiveStateEnum), static_cast<int>(activeStateEnum));
}

void RaceStateMachine::OnPlayerLeftRoom(const engine::net::PlayerPtr& player) {
    if (activeState) activeState->OnPhotonPlayerDisconnectedState(player);
}

void RaceStateMachine::OnLeftRoom() {
    if (activeState) activeState->OnLeftRoomState();
}

void RaceStateMachine::OnJoinedRoom() {
    if (activeState) activeState->OnJoinedRoomState();
}

}

namespace RacingScripts {

void RaceStateMachine::OnMasterClientSwitched(const engine::net::PlayerPtr&) {
    if (activeState) activeState->OnMasterClientSwitchedState();
}

}
