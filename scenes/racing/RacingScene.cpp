#include "scenes/BootScenes.h"
#include "scenes/ChatKit.h"
#include "scenes/HorseTemplates.h"
#include "scenes/LevelUpPanel.h"
#include "scenes/PlayScaffold.h"
#include "scenes/RouterButton.h"
#include "scenes/SceneKit.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "core/flow/LostConnectionHandler.h"
#include "core/flow/TransDDOL.h"
#include "core/text/FollowTextGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

namespace {

// The race's scene views: the manager's (state changes, lanes, placings) and the course's.
constexpr int kRaceManagerViewId = 1;
constexpr int kRaceCourseViewId = 2;

// In build order: a feature may wire itself to what an earlier one made.
constexpr void (*kFeatures[])(const RaceSceneParts&) = {
    AddRaceCourse,
    AddRacePickups,
    AddRaceFlow,
    AddRaceResults,
    AddRaceCameraView,
    AddRaceHud,
    AddRaceFeeding,
    AddRaceTutorial,
#if STALLWEND_DEV_TOOLS
    AddRaceConsole,
#endif
};

engine::GameObject& SceneView(const char* name, int id) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::net::NetworkView>().SetViewID(id);
    return object;
}

}

void BuildRacingScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    engine::GameObject& uiRoot = scaffold.uiRoot;
    engine::GameObject& camera = MakeMainCamera();
    // Behind the start, looking down the lanes, until the race camera follows a horse.
    camera.transform().SetPositionAndRotation({0, 5, -22}, engine::Quaternion::Euler(15, 0, 0));
    MakeTermLabel("SceneTitle", uiRoot.transform(), "RacingScene_Title", {0, 320, 0});

    AddHorseSceneComponents(scaffold.scripts);
    scaffold.scripts.AddComponent<LostConnectionHandler>();
    AddHorseLevelUpPanel(uiRoot);
    AddChat(scaffold, {440, 250, 0});
    auto& names = scaffold.scripts.AddComponent<FollowTextGenerator>();
    names.uiRootCanvas = engine::Ref<engine::Transform>(&uiRoot.transform());
    names.gameCamera = engine::Ref<engine::render::Camera>(camera.GetComponent<engine::render::Camera>());
    names.uiCamera = engine::Ref<engine::ui::UICamera>(uiRoot.GetComponent<engine::ui::UICamera>());

    engine::GameObject& startButton = MakeGroup("StartButton", uiRoot.transform(), {0, -200, 0});
    MakeButton("Button_StartRace", startButton.transform(), "Start");
    MakeLabel("EnergyCost", *startButton.transform().Find("Button_StartRace"), "", {60, 0, 0}, 4);
    engine::GameObject& gameState = MakeGroup("GameStateWidget", uiRoot.transform(), {0, 250, 0});
    MakeLabel("GameStateLabel", gameState.transform(), "");

    const RaceSceneParts parts{scaffold, camera, SceneView("RaceManager", kRaceManagerViewId),
                               SceneView("RaceCourse", kRaceCourseViewId), startButton, gameState};
    for (auto* add : kFeatures) add(parts);
}

}
