#pragma once

#include "scenes/PlayScaffold.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIButton;
}
namespace RacingScripts {
class RaceCourseGenerator;
class RaceManager;
class RacingViewGUICallerScript;
class StateRaceActive;
class StateRaceComplete;
class StateRaceCountdown;
class StateReadyingUp;
}

namespace stallwend::scenes {

// What the race scene's features are built on. BuildRacingScene makes these objects first, so
// that every feature can wire itself to them.
struct RaceSceneParts {
    const PlayScaffold& scaffold;
    // The scene's main camera, the race camera's object.
    engine::GameObject& camera;
    // "RaceManager": the race manager, its state machine with the five states in RACESTATUS
    // order, FixedPlayerNames and XpOnDistanceGainer; the reward allocator joins it.
    engine::GameObject& raceManager;
    // "RaceCourse": the course generator; the collectable generator and handler join it.
    engine::GameObject& course;
    // "StartButton" under the UI root and its button "Button_StartRace", which presses
    // StateReadyingUp::StartRaceCountdown and holds the label "EnergyCost".
    engine::GameObject& startButton;
    engine::ui::UIButton& startRace;
    // "GameStateWidget" under the UI root, with its label "GameStateLabel".
    engine::GameObject& gameStateWidget;
    // The room chat's top-right group ("ChatTopRight").
    engine::GameObject& chat;
};

// The race scene's features, one builder file each under scenes/racing/. BuildRacingScene
// (RacingScene.cpp) calls them in the order they stand here; a builder returns what a later one
// wires to and takes what it needs of the earlier ones, so that no builder searches the scene.

// RaceCourse.cpp: course generator, zones, block templates.
struct RaceCourse {
    RacingScripts::RaceCourseGenerator& generator;
};
RaceCourse AddRaceCourse(const RaceSceneParts& parts);

// RacePickups.cpp: the pickups' generator and handler on the course.
void AddRacePickups(const RaceSceneParts& parts);

// RaceFlow.cpp: the manager, the states, the jump statistics. Every member is null in a scene
// built without the flow (the HUD's test scene), where the features wire to what there is.
struct RaceFlow {
    RacingScripts::RaceManager* race = nullptr;
    RacingScripts::StateReadyingUp* readyUp = nullptr;
    RacingScripts::StateRaceCountdown* countdown = nullptr;
    RacingScripts::StateRaceActive* active = nullptr;
    RacingScripts::StateRaceComplete* complete = nullptr;
};
RaceFlow AddRaceFlow(const RaceSceneParts& parts, const RaceCourse& course);

// RaceResults.cpp: the reward allocator on the race manager.
void AddRaceResults(const RaceSceneParts& parts, const RaceFlow& flow);

// RaceCameraView.cpp: the race camera on the scene's camera.
void AddRaceCameraView(const RaceSceneParts& parts, const RaceFlow& flow);

// RaceHud.cpp: the HUD, its groups, the power-up buttons, the boards.
struct RaceHud {
    RacingScripts::RacingViewGUICallerScript& hud;
};
RaceHud AddRaceHud(const RaceSceneParts& parts, const RaceFlow& flow);

// RaceFeeding.cpp: the feeding panel on the feed anchor, the HUD's food panel.
void AddRaceFeeding(const RaceSceneParts& parts, const RaceHud& hud);

// RaceTutorial.cpp: the first race's tutorial and the feeding hint.
void AddRaceTutorial(const RaceSceneParts& parts, const RaceFlow& flow, const RaceHud& hud);

#if STALLWEND_DEV_TOOLS
// RaceConsole.cpp: the developer console and tools (developer builds).
void AddRaceConsole(const RaceSceneParts& parts);
#endif

// What every "<breed>_RaceView" model carries, one function per feature, run in the order of
// the list in RaceHorseModel.cpp by the horse templates' extras.
void AddRaceHorseControl(engine::GameObject& horse); // RaceHorseModel.cpp: movement, controller, judge, energy, sounds
void AddRaceHorseEffects(engine::GameObject& horse); // RaceHorseEffects.cpp: power-up holder, camera follow point

}
