#pragma once

namespace engine {
class GameObject;
class Runtime;
class Scene;
}

namespace stallwend::scenes {

// Names that the play scenes' code relies on.
inline constexpr const char* kUIRootName = "UI Root";
inline constexpr const char* kScriptsName = "Scripts";
inline constexpr const char* kScriptsTag = "Scripts";
inline constexpr const char* kGameControllerName = "GameController";
inline constexpr const char* kGameControllerTag = "GameController";
inline constexpr const char* kDialogTemplate1 = "Dialog1";
inline constexpr const char* kDialogTemplate2 = "Dialog2";
inline constexpr const char* kDialogTemplate3 = "Dialog3";

// The hub's models that come from later folders (the food stock) and the process-wide
// mirrors that the one reset drops; registering again replaces them.
void RegisterHubModels(engine::Runtime& runtime);

// The object templates of the shared UI: reward rows, dialogs and collect icons. Registering
// again replaces them, so every play scene builder may call it.
void RegisterPlayTemplates(engine::Runtime& runtime);

// The UI framework's info toast panel under the UI root: "Info" with its pop-in item and the
// localised "InfoLabel". The play scaffold and the loading scene show their toasts on it.
engine::GameObject& AddInfoPanel(engine::GameObject& uiRoot);

// What every play scene carries, added to the scene being built: the UI root with its camera,
// the UI framework's panels (info toast, reward rows, the quest, event, farm and feed anchors),
// the bank counters with their anchors, the player, horse and VIP bars, the timer panel, the
// "Scripts" object with the UI framework, the collect flights and the counters, and the hub's
// object tagged "GameController" with its bar controller. The "MainScene" and "RacingScene"
// builders call it first, put their widgets under its UI root and their scene scripts on its
// "Scripts" object.
struct PlayScaffold {
    engine::GameObject& uiRoot;
    engine::GameObject& scripts;
    engine::GameObject& gameController;
};
PlayScaffold AddPlayScaffold(engine::Scene& scene);

}
