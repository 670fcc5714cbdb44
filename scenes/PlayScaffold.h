#pragma once

namespace engine {
class GameObject;
class Scene;
}
namespace engine::ui {
class UIButton;
class UICamera;
}
namespace QuillmoorGames::Stallwend {
class BarController;
class BarDisplay;
class CurrencyDisplay;
class OversightModel;
class UIFramework;
class VipPointsController;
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

// A scene outside play that shows info toasts (the loading scene, the profile screen): the info
// panel under the UI root and a UI framework on `host` that shows its toasts there.
QuillmoorGames::Stallwend::UIFramework& AddInfoToasts(engine::GameObject& uiRoot, engine::GameObject& host);

// What every play scene carries, added to the scene being built: the UI root with its camera,
// the UI framework's panels (info toast, reward rows, the quest, event, farm and feed anchors),
// the bank counters with their anchors, the player-level bar, the horse and VIP bars, the timer panel, the
// "Scripts" object with the UI framework, the collect flights and the counters, and the hub's
// object tagged "GameController" with its bar controller. The "MainScene" and "RacingScene"
// builders call it first, put their widgets under its UI root and their scene scripts on its
// "Scripts" object. It only builds objects: the templates and hub models it relies on are
// registered once per runtime (RegisterGameScenes). It hands over what the scenes' builders
// wire to, so that none of them searches the scene for it.
struct PlayScaffold {
    engine::GameObject& uiRoot;
    engine::ui::UICamera& uiCamera;
    engine::GameObject& scripts;
    QuillmoorGames::Stallwend::UIFramework& framework;
    QuillmoorGames::Stallwend::CurrencyDisplay& currency;
    engine::GameObject& gameController;
    QuillmoorGames::Stallwend::OversightModel& hub;
    QuillmoorGames::Stallwend::BarController& barController;
    // "Counters": the bank counters and the food stock.
    engine::GameObject& counters;
    // "Bars": the horse XP and energy bars.
    engine::GameObject& bars;
    QuillmoorGames::Stallwend::BarDisplay& horseXPBar;
    QuillmoorGames::Stallwend::BarDisplay& energyBar;
    // The player-level anchor (kPlayerXPName) and its bar.
    engine::GameObject& playerBar;
    QuillmoorGames::Stallwend::BarDisplay& playerXPBar;
    QuillmoorGames::Stallwend::VipPointsController& vip;
    // The skip button of the framework's timer panel.
    engine::ui::UIButton& timeDelaySkip;
};
PlayScaffold AddPlayScaffold(engine::Scene& scene);

}
