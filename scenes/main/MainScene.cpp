/*
 * Assembles the main scene by calling one builder per feature in a fixed order and passing what
 * they return to the later builders that wire to it. The scaffold comes first, and it travels to
 * the builders together with the camera as one bundle. After that the returned handles set the
 * order: a call can move only to a place where its arguments already exist.
 */
#include "scenes/BootScenes.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneFeatures.h"

namespace stallwend::scenes {

// In build order: each feature takes what the earlier ones handed over.
void BuildMainScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    // The bundle refers to the scaffold instead of copying it, so the local above has to stay
    // alive through the last builder.
    const MainSceneParts parts{scaffold, MakeMainCamera()};
    const MainWorld world = AddMainWorld(parts);
    AddMainMap(parts);
    const MainMapCamera mapCamera = AddMainMapCamera(parts);
    AddMainRiding(parts);
    const MainFollow follow = AddMainFollow(parts);
    const MainRoom room = AddMainRoom(parts);
    const MainFeeding feeding = AddMainFeeding(parts);
    const MainFarms farms = AddMainFarms(parts, mapCamera);
    const MainStables stables = AddMainStables(parts);
    const MainShell shell = AddMainShell(parts, room, farms, stables);
    AddMainTitles(parts, shell);
    AddMainAreas(parts, mapCamera, follow);
    const MainTreasure treasure = AddMainTreasure(parts);
    AddMainLevelUp(parts);
    AddMainTrailGift(parts);
    const MainQuests quests = AddMainQuests(parts);
    const MainTimedEvents events = AddMainTimedEvents(parts);
    AddMainEventsButton(parts, shell, events);
    AddMainDailyReward(parts, shell);
    AddMainChat(parts, shell);
    AddMainLikes(parts);
    const MainSocial social = AddMainSocial(parts, shell);
    const MainShop shop = AddMainShop(parts, shell);
    const MainLevelRewards levelRewards = AddMainLevelRewards(parts, social);
    AddMainPrize(parts, shell);
    const MainTutorial tutorial = AddMainTutorial(parts, world, shell);
    AddMainStoryQuests(parts, treasure, quests);
    AddMainTutorialSteps(parts, tutorial, mapCamera, follow, feeding, farms, stables, shell, quests, shop, levelRewards);
    AddMainHints(parts, shell, feeding, farms, stables, levelRewards, tutorial);
#if STALLWEND_DEV_TOOLS
    AddMainConsole(parts);
#endif
}

}
