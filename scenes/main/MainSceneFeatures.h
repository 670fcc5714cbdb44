#pragma once

#include "scenes/PlayScaffold.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::device {
class TouchCameraController;
}
namespace engine::ui {
class UIButton;
}
class MainSceneEventController;
class TutorialEvent;
namespace QuillmoorGames::Stallwend {
class FacebookController;
class FollowTargetGenerator;
class HorseSpawner;
class PlayerRoomActivityMonitor;
class TabUI;
}
namespace QuillmoorGames::Stallwend::MainScene {
class CurrencyDropTimer;
class FarmController;
class FarmUI;
class FeedUI;
class MainViewGUICallerScript;
class MainViewNavigator;
class MenuUI;
class PlayerLevelProgress;
class QuestController;
class QuestsUI;
class ShopController;
class StableController;
class StablesCamera;
class StablesUI;
class TimedEventUI;
class UIOverlayDisplayer;
}

namespace stallwend::scenes {

// What the main scene's features are built on: the play scaffold and the scene's camera.
struct MainSceneParts {
    const PlayScaffold& scaffold;
    engine::GameObject& camera;
};

// The main scene's features, one builder file each under scenes/main/. BuildMainScene
// (MainScene.cpp) calls them in the order they stand here. A builder returns what it made that a
// later one wires to, and takes what it needs of the earlier ones as arguments, so that the
// order of the seams is the order of the calls; no builder searches the scene.

// MainWorld.cpp: what the world's horses need.
struct MainWorld {
    QuillmoorGames::Stallwend::HorseSpawner& spawner;
};
MainWorld AddMainWorld(const MainSceneParts& parts);

// MainMap.cpp: the ground, fences, pond, spawn and patrols.
void AddMainMap(const MainSceneParts& parts);

// MainMapCamera.cpp: the camera as the map camera.
struct MainMapCamera {
    engine::device::TouchCameraController& touch;
    QuillmoorGames::Stallwend::MainScene::MainViewNavigator& navigator;
};
MainMapCamera AddMainMapCamera(const MainSceneParts& parts);

// MainRiding.cpp: the riding panel.
void AddMainRiding(const MainSceneParts& parts);

// MainFollow.cpp: the labels, overlays and follow view's parts.
struct MainFollow {
    QuillmoorGames::Stallwend::FollowTargetGenerator& targets;
    QuillmoorGames::Stallwend::MainScene::UIOverlayDisplayer& overlays;
};
MainFollow AddMainFollow(const MainSceneParts& parts);

// MainRoom.cpp: the room's handlers, the follow labels.
struct MainRoom {
    QuillmoorGames::Stallwend::PlayerRoomActivityMonitor& activity;
};
MainRoom AddMainRoom(const MainSceneParts& parts);

// MainFeeding.cpp: the feeding panel and the room's horse properties.
struct MainFeeding {
    QuillmoorGames::Stallwend::MainScene::FeedUI& ui;
    // The zone over the horse that a dragged food is dropped on.
    engine::GameObject& dropZone;
};
MainFeeding AddMainFeeding(const MainSceneParts& parts);

// MainFarms.cpp: the farm plots, their controller and the farm panel.
struct MainFarms {
    QuillmoorGames::Stallwend::MainScene::FarmUI& ui;
    QuillmoorGames::Stallwend::MainScene::FarmController& controller;
    // "FarmIcons": the ready and growing foods' icons over the plots.
    engine::GameObject& icons;
    // The panel's first food to plant (the apple) and the grid of its slots.
    engine::GameObject& apple;
    engine::GameObject& slotsGrid;
    engine::ui::UIButton& upgradeButton;
    // Closes the panel through the shell, which the shell's builder binds.
    engine::ui::UIButton& closeButton;
};
MainFarms AddMainFarms(const MainSceneParts& parts, const MainMapCamera& mapCamera);

// MainStables.cpp: the stables row, rig, view and equip panel.
struct MainStables {
    QuillmoorGames::Stallwend::MainScene::StablesUI& ui;
    QuillmoorGames::Stallwend::MainScene::StableController& controller;
    QuillmoorGames::Stallwend::MainScene::StablesCamera& camera;
    engine::ui::UIButton& upgradeButton;
};
MainStables AddMainStables(const MainSceneParts& parts);

// MainShell.cpp: the main view shell, its groups, panels and menu.
struct MainShell {
    QuillmoorGames::Stallwend::MainScene::MainViewGUICallerScript& shell;
    QuillmoorGames::Stallwend::MainScene::MenuUI& menu;
    QuillmoorGames::Stallwend::MainScene::CurrencyDropTimer& drop;
    // The map view's buttons.
    engine::GameObject& stablesButton;
    engine::GameObject& shopButton;
    engine::GameObject& questsButton;
    engine::GameObject& eventsButton;
    // The menu button's group, which the map and the follow view share.
    engine::GameObject& menuGroup;
    engine::GameObject& menuButton;
    // The stables view's return button.
    engine::GameObject& stablesReturn;
    // The horse shop's and the currency store's frames, for the shop to fill.
    QuillmoorGames::Stallwend::TabUI& horseShop;
    QuillmoorGames::Stallwend::TabUI& currencyStore;
    QuillmoorGames::Stallwend::TabUI& menuTabs;
    engine::GameObject& socialLinks;
    // The follow view's holder of the share button.
    engine::GameObject& shareHolder;
};
MainShell AddMainShell(const MainSceneParts& parts, const MainRoom& room, const MainFarms& farms,
                       const MainStables& stables);

// MainTitles.cpp: the titles of the map and of the stables view.
void AddMainTitles(const MainSceneParts& parts, const MainShell& main);

// MainAreas.cpp: the locked areas' fences and overlays.
void AddMainAreas(const MainSceneParts& parts, const MainMapCamera& mapCamera, const MainFollow& follow);

// MainTreasure.cpp: the treasure points and their banner.
struct MainTreasure {
    // "TreasurePoints", which carries the hunt and its banner.
    engine::GameObject& hunt;
};
MainTreasure AddMainTreasure(const MainSceneParts& parts);

// MainLevelUp.cpp: the horse level-up panel.
void AddMainLevelUp(const MainSceneParts& parts);

// MainTrailGift.cpp: the one-time gift of the trails.
void AddMainTrailGift(const MainSceneParts& parts);

// MainQuests.cpp: the quest log and its controller.
struct MainQuests {
    QuillmoorGames::Stallwend::MainScene::QuestsUI& ui;
    QuillmoorGames::Stallwend::MainScene::QuestController& controller;
    // The daily tab's grid of quest rows.
    engine::GameObject& grid;
};
MainQuests AddMainQuests(const MainSceneParts& parts);

// MainTimedEvents.cpp: the timed-event window and its polls.
struct MainTimedEvents {
    QuillmoorGames::Stallwend::MainScene::TimedEventUI& ui;
};
MainTimedEvents AddMainTimedEvents(const MainSceneParts& parts);

// MainEventsButton.cpp: the events window's alert and close.
void AddMainEventsButton(const MainSceneParts& parts, const MainShell& shell, const MainTimedEvents& events);

// MainDailyReward.cpp: the free currency claim and daily prize.
void AddMainDailyReward(const MainSceneParts& parts, const MainShell& shell);

// MainChat.cpp: the room chat, its top-right group and window, opened and closed through the shell.
void AddMainChat(const MainSceneParts& parts, const MainShell& shell);

// MainLikes.cpp: the likes and the follow view's like panel.
void AddMainLikes(const MainSceneParts& parts);

// MainSocial.cpp: the social network, rewards, feedback and promotion.
struct MainSocial {
    QuillmoorGames::Stallwend::FacebookController& facebook;
};
MainSocial AddMainSocial(const MainSceneParts& parts, const MainShell& shell);

// MainShop.cpp: the horse shop, packages, offers and the offer panel.
struct MainShop {
    QuillmoorGames::Stallwend::MainScene::ShopController& controller;
    // The grid of the horses for sale.
    engine::GameObject& horseGrid;
};
MainShop AddMainShop(const MainSceneParts& parts, const MainShell& shell);

// MainLevelRewards.cpp: the player level-up and progress panels.
struct MainLevelRewards {
    QuillmoorGames::Stallwend::MainScene::PlayerLevelProgress& progress;
    // The level-up panel's OK and the progress panel's close.
    engine::GameObject& levelUpOk;
    engine::GameObject& progressClose;
};
MainLevelRewards AddMainLevelRewards(const MainSceneParts& parts, const MainSocial& social);

// MainPrize.cpp: the prize draw's screen, reveal and rules.
void AddMainPrize(const MainSceneParts& parts, const MainShell& shell);

// MainTutorial.cpp: the intro, the tutorial's event, message box and skip.
struct MainTutorial {
    // The main scene's tutorial event, which the steps join.
    TutorialEvent& event;
    MainSceneEventController& controller;
};
MainTutorial AddMainTutorial(const MainSceneParts& parts, const MainWorld& world, const MainShell& shell);

// MainStoryQuests.cpp: the story runner, its spawn groups and destinations.
void AddMainStoryQuests(const MainSceneParts& parts, const MainTreasure& treasure, const MainQuests& quests);

// MainTutorialSteps.cpp: the main tutorial's steps under its event, and what they point at.
void AddMainTutorialSteps(const MainSceneParts& parts, const MainTutorial& tutorial, const MainMapCamera& mapCamera,
                          const MainFollow& follow, const MainFeeding& feeding, const MainFarms& farms,
                          const MainStables& stables, const MainShell& shell, const MainQuests& quests,
                          const MainShop& shop, const MainLevelRewards& levelRewards);

// MainHints.cpp: the guide, the quest hints and the follow view's markers.
void AddMainHints(const MainSceneParts& parts, const MainShell& shell, const MainFeeding& feeding,
                  const MainFarms& farms, const MainStables& stables, const MainLevelRewards& levelRewards,
                  const MainTutorial& tutorial);

#if STALLWEND_DEV_TOOLS
// MainConsole.cpp: the developer console and tools (developer builds).
void AddMainConsole(const MainSceneParts& parts);
#endif

}
