#pragma once

#include "scenes/PlayScaffold.h"

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// What the race scene's features are built on. BuildRacingScene makes these objects first, so
// that every feature can wire itself to them whatever the order of the list.
struct RaceSceneParts {
    const PlayScaffold& scaffold;
    // The scene's main camera, the race camera's object.
    engine::GameObject& camera;
    // "RaceManager": the race manager, its state machine with the five states in RACESTATUS
    // order, FixedPlayerNames and XpOnDistanceGainer; the reward allocator joins it.
    engine::GameObject& raceManager;
    // "RaceCourse": the course generator; the collectable generator and handler join it.
    engine::GameObject& course;
    // "StartButton" under the UI root: its child "Button_StartRace" presses
    // StateReadyingUp::StartRaceCountdown and holds the label "EnergyCost".
    engine::GameObject& startButton;
    // "GameStateWidget" under the UI root, with its label "GameStateLabel".
    engine::GameObject& gameStateWidget;
};

// The race scene's features, one builder file each under scenes/racing/, built in the order of
// the list in RacingScene.cpp. A new feature adds its file, its line here and its list entry.
void AddRaceCourse(const RaceSceneParts& parts); // RaceCourse.cpp: course generator, zones, block templates
void AddRaceFlow(const RaceSceneParts& parts);   // RaceFlow.cpp: the manager, the states, the jump statistics
void AddRaceHud(const RaceSceneParts& parts);    // RaceHud.cpp: the HUD, its groups, the power-up buttons, the boards
void AddRaceCameraView(const RaceSceneParts& parts); // RaceCameraView.cpp: the race camera on the scene's camera
void AddRaceResults(const RaceSceneParts& parts); // RaceResults.cpp: the reward allocator on the race manager
void AddRacePickups(const RaceSceneParts& parts); // RacePickups.cpp: the pickups' generator and handler on the course
void AddRaceFeeding(const RaceSceneParts& parts); // RaceFeeding.cpp: the feeding panel on the feed anchor, the HUD's food panel
void AddRaceTutorial(const RaceSceneParts& parts); // RaceTutorial.cpp: the first race's tutorial and the feeding hint
#if STALLWEND_DEV_TOOLS
void AddRaceConsole(const RaceSceneParts& parts); // RaceConsole.cpp: the developer console and tools (developer builds)
#endif

// What every "<breed>_RaceView" model carries, one function per feature, run in the order of
// the list in RaceHorseModel.cpp by the horse templates' extras.
void AddRaceHorseControl(engine::GameObject& horse); // RaceHorseModel.cpp: movement, controller, judge, energy, sounds
void AddRaceHorseEffects(engine::GameObject& horse); // RaceHorseEffects.cpp: power-up holder, camera follow point

}
