/*
 * Builds the objects that run a race: the manager with its state machine and states, and a
 * separate object that gathers jump statistics. The course has to exist first, because the race
 * manager takes its generator. The returned pointers let later steps, such as the HUD and the
 * camera, tie themselves to the race and its states.
 */
#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/SceneKit.h"

#include "core/hub/OversightModel.h"
#include "core/text/FixedPlayerNames.h"
#include "racing/agents/JumpStatController.h"
#include "racing/agents/JumpStatMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/XpOnDistanceGainer.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"
#include "racing/states/StateRaceActive.h"
#include "racing/states/StateRaceComplete.h"
#include "racing/states/StateRaceCountdown.h"
#include "racing/states/StateReadyingUp.h"
#include "racing/states/StateWaitingForPlayers.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UIButton.h"

namespace stallwend::scenes {

RaceFlow AddRaceFlow(const RaceSceneParts& parts, const RaceCourse& course) {
    using namespace RacingScripts;
    engine::GameObject& manager = parts.raceManager;
    auto& race = manager.AddComponent<RaceManager>();
    race.raceCourseGenerator = course.generator;
    manager.AddComponent<RaceStateMachine>();
    // The machine's states stand in RACESTATUS order.
    manager.AddComponent<StateWaitingForPlayers>();
    auto& readyUp = manager.AddComponent<StateReadyingUp>();
    auto& countdown = manager.AddComponent<StateRaceCountdown>();
    auto& active = manager.AddComponent<StateRaceActive>();
    auto& complete = manager.AddComponent<StateRaceComplete>();
    manager.AddComponent<QuillmoorGames::Stallwend::FixedPlayerNames>();
    QuillmoorGames::Stallwend::OversightModel& hub = parts.scaffold.hub;
    manager.AddComponent<XpOnDistanceGainer>().oversightModel = hub;
    // The view is looked up, not added, so the manager object must already carry a NetworkView
    // when this runs.
    auto* view = manager.GetComponent<engine::net::NetworkView>();
    // Of the states, just the ready-up and the complete state are handed to the network view.
    view->Observe(readyUp);
    view->Observe(complete);

    engine::GameObject& stats = engine::GameObject::Create("JumpStats");
    auto& monitor = stats.AddComponent<JumpStatMonitor>();
    auto& statController = stats.AddComponent<JumpStatController>();
    // The controller and the race manager below point at the same monitor.
    statController.jumpStatMonitor = &monitor;
    statController.oversightModel = hub;
    race.jumpStatMonitor = &monitor;

    // The start button runs the ready-up's start.
    parts.startRace.onClick.Add(readyUp, &StateReadyingUp::StartRaceCountdown);
    // These point at components on the manager object, so they must not be used after it is
    // destroyed.
    return {&race, &readyUp, &countdown, &active, &complete};
}

}
