/*
 * Builds the race scene in two passes: first the objects that several features share (scaffold,
 * camera, start button, state widget, the two networked objects), then the features, each given
 * those parts and what earlier builders returned. The flow takes the course; the results, camera
 * and HUD take the flow; the tutorial takes both flow and HUD, so these calls can't be freely
 * reordered. The chat is made before the HUD but wired to it afterwards, because its buttons call
 * the HUD's methods.
 */
#include "scenes/BootScenes.h"
#include "scenes/ChatKit.h"
#include "scenes/HorseTemplates.h"
#include "scenes/LevelUpPanel.h"
#include "scenes/PanelKit.h"
#include "scenes/PlayScaffold.h"
#include "scenes/RouterButton.h"
#include "scenes/SceneKit.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "core/flow/LostConnectionHandler.h"
#include "core/flow/TransDDOL.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/text/FollowTextGenerator.h"
#include "online/chat/ChatUI.h"
#include "quests/timed/RaceEvents.h"
#include "racing/hud/OfflineRaceNotice.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/RaceManager.h"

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
// Must stay different from the manager's id, since the two views live in the same scene.
constexpr int kRaceCourseViewId = 2;

// The view and its id go on at creation, so both are already there when a feature adds its
// components to the object.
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
    const RoomChat chat = AddChat(scaffold, {440, 250, 0});
    auto& names = scaffold.scripts.AddComponent<FollowTextGenerator>();
    names.uiRootCanvas = engine::Ref<engine::Transform>(&uiRoot.transform());
    names.gameCamera = engine::Ref<engine::render::Camera>(camera.GetComponent<engine::render::Camera>());
    names.uiCamera = engine::Ref<engine::ui::UICamera>(&scaffold.uiCamera);

    engine::GameObject& startButton = MakeGroup("StartButton", uiRoot.transform(), {0, -200, 0});
    engine::ui::UIButton& startRace = MakeButton("Button_StartRace", startButton.transform(), "Start");
    MakeLabel("EnergyCost", startRace.transform(), "", {60, 0, 0}, 4);
    engine::GameObject& gameState = MakeGroup("GameStateWidget", uiRoot.transform(), {0, 250, 0});
    MakeLabel("GameStateLabel", gameState.transform(), "");

    // The members are filled by position and several are plain GameObject references, so two
    // swapped ones would still compile. The struct refers to the local scaffold: features may read
    // it while building, but a callback that runs later must not hold on to it.
    const RaceSceneParts parts{scaffold,    camera,    SceneView("RaceManager", kRaceManagerViewId),
                               SceneView("RaceCourse", kRaceCourseViewId), startButton, startRace, gameState,
                               chat.topRight};
    // In build order: each feature takes what the earlier ones handed over.
    const RaceCourse course = AddRaceCourse(parts);
    AddRacePickups(parts);
    const RaceFlow flow = AddRaceFlow(parts, course);
    AddRaceResults(parts, flow);
    AddRaceCameraView(parts, flow);
    const RaceHud hud = AddRaceHud(parts, flow);
    // The chat window is one of the race scene's windows, over the HUD.
    hud.hud.chat = engine::Ref<MainScene::ChatPanel>(&chat.ui);
    chat.open.onClick.Add(hud.hud, &RacingScripts::RacingViewGUICallerScript::ShowChatUI);
    chat.close.onClick.Add(hud.hud, &RacingScripts::RacingViewGUICallerScript::HideChatUI);
    // The lobby of a race the game made an offline one says why, under the title.
    auto& offline = scaffold.scripts.AddComponent<RacingScripts::OfflineRaceNotice>();
    offline.label = MakeLocalizedLabel(MakeLabel("OfflineRaceNotice", uiRoot.transform(), "", {0, 290, 0}).gameObject());
    // The notice sees the manager only as RaceEvents. Without a race flow the reference stays
    // unset.
    if (flow.race) offline.race = engine::Ref<RaceEvents>(flow.race);
    AddRaceFeeding(parts, hud);
    // Comes after the HUD because it reads the HUD's jump area and power-up buttons while
    // building; any that were still unset would be missing from the tutorial's list of live
    // controls.
    AddRaceTutorial(parts, flow, hud);
#if STALLWEND_DEV_TOOLS
    AddRaceConsole(parts);
#endif
}

}
