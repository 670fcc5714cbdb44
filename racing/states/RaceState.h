#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Player.h"

#include <functional>

namespace engine::net {
class Stream;
}

namespace RacingScripts {

class RaceHud;
class RaceManager;
class RaceStateMachine;

// Base of the race machine's five states: each acts only while it is the active state (its
// frame step stops as soon as it is left), and the room's notifications reach it through the
// machine.
class RaceState : public engine::Behaviour {
public:
    engine::Ref<RaceStateMachine> rSM;
    engine::Ref<RaceManager> raceManager;
    bool active = false;
    engine::Event<> Started;

    virtual void StateUpdate() {}
    virtual void Initialize(RaceStateMachine& machine, RaceManager& manager);
    virtual void StartState(int previousState);
    virtual void OnEnd();
    virtual void OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr&) {}
    virtual void OnJoinedRoomState() {}
    virtual void OnLeftRoomState() {}
    virtual void OnPhotonPlayerConnectedState(const engine::net::PlayerPtr&) {}
    // The room has a new master client (the old one left).
    virtual void OnMasterClientSwitchedState() {}

protected:
    // Runs step once seconds have passed (on the exact frame they are due), unless this state
    // has been left or started again since; masterOnly also needs this client to be master then.
    void AfterDelay(double seconds, bool masterOnly, std::function<void()> step);
    bool IsMaster() const;
    // The scene's HUD; none in a scene without one.
    RaceHud* Hud() const;
    // The machine's change to every client.
    void GoToState(int currentState, int newState);
    // A timer state's remaining time to the other clients: sent with whether the state runs,
    // taken only while both sides run it.
    // The time goes as one float; each side keeps its own in double, as it counts down frame by frame.
    static void StreamCountdown(engine::net::Stream& stream, bool active, double& countdown);
    // A countdown from `total` has gone below `mark` (by more than the frames' rounding).
    static bool Below(double countdown, double mark, double total);

private:
    engine::Routine Delayed(double seconds, bool masterOnly, int visit, std::function<void()> step);
    int visit = 0;  // counts the starts, so a delay from an earlier visit does nothing
};

}
