/*
 * Builds the main scene and the racing scene on top of the shared play scaffold. Each builder
 * calls AddPlayScaffold first, then hangs its title and navigation buttons under the scaffold's UI
 * root and adds its scripts to the scaffold's "Scripts" object. The buttons lead to the scene
 * router, which is looked up when a click arrives. The main scene also connects the follow labels,
 * which need both the world camera and the UI camera.
 */
#include "scenes/BootScenes.h"
#include "scenes/HorseTemplates.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/flow/LostConnectionHandler.h"
#include "core/flow/TransDDOL.h"
#include "online/FollowTextGenerator.h"
#include "online/PlayerRoomActivityMonitor.h"

#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

namespace {

// The ways out of a play scene that the other subsystems will put on their own buttons.
void RouterButton(const std::string& name, engine::Transform& parent, const std::string& text, bool (TransDDOL::*load)(),
                  engine::Vector3 at) {
    auto& button = MakeButton(name, parent, text, at);
    // The lambda keeps just the member pointer and asks for the router at click time, so the scene
    // can be built before a router exists. With no router a click does nothing, and the bool that
    // the load returns is dropped.
    button.onClick.Add([load] {
        if (auto* router = TransDDOL::Instance()) (router->*load)();
    });
}

}

void BuildMainScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    engine::GameObject& uiRoot = scaffold.uiRoot;
    engine::GameObject& camera = MakeMainCamera();
    MakeTermLabel("SceneTitle", uiRoot.transform(), "MainScene_Title", {0, 320, 0});
    RouterButton("FreeRun", uiRoot.transform(), "Free run", &TransDDOL::LoadFreeRunScene, {-300, -300, 0});
    RouterButton("OfflineRace", uiRoot.transform(), "Race offline", &TransDDOL::LoadRaceOfflineScene, {0, -300, 0});
    RouterButton("OnlineRace", uiRoot.transform(), "Race online", &TransDDOL::LoadRaceOnlineScene, {300, -300, 0});
    RouterButton("ChooseRoom", uiRoot.transform(), "Rooms", &TransDDOL::ChooseMainRoom, {300, 300, 0});

    engine::GameObject& scripts = scaffold.scripts;
    AddHorseSceneComponents(scripts);
    scripts.AddComponent<LostConnectionHandler>();
    scripts.AddComponent<PlayerRoomActivityMonitor>();
    auto& labels = scripts.AddComponent<FollowTextGenerator>();
    // The generator gets the UI root as the parent for its canvas and the two cameras from
    // different objects: the world camera from MakeMainCamera, the UI camera from the scaffold's
    // root.
    labels.uiRootCanvas = engine::Ref<engine::Transform>(&uiRoot.transform());
    labels.gameCamera = engine::Ref<engine::render::Camera>(camera.GetComponent<engine::render::Camera>());
    labels.uiCamera = engine::Ref<engine::ui::UICamera>(uiRoot.GetComponent<engine::ui::UICamera>());
}

void BuildRacingScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    engine::GameObject& uiRoot = scaffold.uiRoot;
    MakeMainCamera();
    MakeTermLabel("SceneTitle", uiRoot.transform(), "RacingScene_Title", {0, 320, 0});
    // This is the racing scene's one router button, and it leads back to the main scene.
    RouterButton("Home", uiRoot.transform(), "Home", &TransDDOL::LoadMainScene, {0, -300, 0});

    AddHorseSceneComponents(scaffold.scripts);
    scaffold.scripts.AddComponent<LostConnectionHandler>();
}

}
