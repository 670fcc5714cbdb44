#pragma once

#include "scenes/PlayScaffold.h"

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// What the main scene's features are built on: the play scaffold and the scene's camera.
struct MainSceneParts {
    const PlayScaffold& scaffold;
    engine::GameObject& camera;
};

// The main scene's features, one builder file each under scenes/main/, built in this order
// by BuildMainScene. A new feature adds its file, its line here and its entry in the list of
// MainScene.cpp.
void AddMainWorld(const MainSceneParts& parts); // MainWorld.cpp: what the world's horses need
void AddMainMap(const MainSceneParts& parts);   // MainMap.cpp: the ground, fences, pond, spawn and patrols
void AddMainMapCamera(const MainSceneParts& parts); // MainMapCamera.cpp: the camera as the map camera
void AddMainRiding(const MainSceneParts& parts); // MainRiding.cpp: the riding panel
void AddMainFollow(const MainSceneParts& parts); // MainFollow.cpp: the labels, overlays and follow view's parts
void AddMainMenu(const MainSceneParts& parts);  // MainMenu.cpp: the title
void AddMainRoom(const MainSceneParts& parts);  // MainRoom.cpp: the room's handlers, the follow labels
void AddMainStables(const MainSceneParts& parts);   // MainStables.cpp: the stables row, rig, view and equip panel
void AddMainShell(const MainSceneParts& parts);     // MainShell.cpp: the main view shell, its groups, panels and menu
void AddMainAreas(const MainSceneParts& parts);     // MainAreas.cpp: the locked areas' fences and overlays
void AddMainTreasure(const MainSceneParts& parts);  // MainTreasure.cpp: the treasure points and their banner
void AddMainLevelUp(const MainSceneParts& parts);   // MainLevelUp.cpp: the horse level-up panel
void AddMainTrailGift(const MainSceneParts& parts); // MainTrailGift.cpp: the one-time gift of the trails
void AddMainFeeding(const MainSceneParts& parts);   // MainFeeding.cpp: the feeding panel and the room's horse properties
void AddMainFarms(const MainSceneParts& parts);     // MainFarms.cpp: the farm plots, their controller and the farm panel
void AddMainQuests(const MainSceneParts& parts);    // MainQuests.cpp: the quest log and its controller
void AddMainStoryQuests(const MainSceneParts& parts); // MainStoryQuests.cpp: the story runner, its spawn groups and destinations
void AddMainTimedEvents(const MainSceneParts& parts); // MainTimedEvents.cpp: the timed-event window and its polls
void AddMainEventsButton(const MainSceneParts& parts); // MainEventsButton.cpp: the events window's alert and close
void AddMainDailyReward(const MainSceneParts& parts); // MainDailyReward.cpp: the free currency claim and daily prize
void AddMainChat(const MainSceneParts& parts);      // MainChat.cpp: the room chat, its top-right group and window
void AddMainLikes(const MainSceneParts& parts);     // MainLikes.cpp: the likes and the follow view's like panel
void AddMainSocial(const MainSceneParts& parts);    // MainSocial.cpp: the social network, rewards, feedback and promotion
void AddMainShop(const MainSceneParts& parts);      // MainShop.cpp: the horse shop, packages, offers and the offer panel
void AddMainLevelRewards(const MainSceneParts& parts); // MainLevelRewards.cpp: the player level-up and progress panels
void AddMainPrize(const MainSceneParts& parts);     // MainPrize.cpp: the prize draw's screen, reveal and rules

void AddMainTutorial(const MainSceneParts& parts);  // MainTutorial.cpp: the intro, the tutorial's event, message box and skip
void AddMainTutorialSteps(const MainSceneParts& parts); // MainTutorialSteps.cpp: the main tutorial's steps under its event
void AddMainHints(const MainSceneParts& parts);     // MainHints.cpp: the guide, the quest hints and the follow view's markers

#if STALLWEND_DEV_TOOLS
void AddMainConsole(const MainSceneParts& parts);   // MainConsole.cpp: the developer console and tools (developer builds)
#endif

}
