#pragma once

namespace engine {
class GameObject;
class Scene;
}

namespace stallwend::scenes {

// Names that the play scenes' code relies on.
inline constexpr const char* kUIRootName = "UI Root";
inline constexpr const char* kScriptsName = "Scripts";
inline constexpr const char* kScriptsTag = "Scripts";
inline constexpr const char* kGameControllerName = "GameController";
inline constexpr const char* kGameControllerTag = "GameController";
// The player-level bar's anchor under the UI root (the bar and the level beside it): it comes and
// goes with the main scene's map view and moves in during a quest claim.
inline constexpr const char* kPlayerXPName = "PlayerXP";

// The UI framework's info toast panel under the UI root: "Info" with its pop-in item and the
// localised "InfoLabel". The play scaffold and the loading scene show their toasts on it.
engine::GameObject& AddInfoPanel(engine::GameObject& uiRoot);

// What every play scene carries, added to the scene being built: the UI root with its camera,
// the UI framework's panels (info toast, reward rows, the quest, event, farm and feed anchors),
// the bank counters with their anchors, the player-level bar, the horse and VIP bars, the timer panel, the
// "Scripts" object with the UI framework, the collect flights and the counters, and the hub's
// object tagged "GameController" with its bar controller. The "MainScene" and "RacingScene"
// builders call it first, put their widgets under its UI root and their scene scripts on its
// "Scripts" object. It only builds objects: the templates and hub models it relies on are
// registered once per runtime (RegisterGameScenes).
struct PlayScaffold {
    engine::GameObject& uiRoot;
    engine::GameObject& scripts;
    engine::GameObject& gameController;
};
PlayScaffold AddPlayScaffold(engine::Scene& scene);

}
