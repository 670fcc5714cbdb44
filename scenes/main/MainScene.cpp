#include "scenes/BootScenes.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneFeatures.h"

namespace stallwend::scenes {

namespace {

// In build order: a feature may wire itself to what an earlier one made.
constexpr void (*kFeatures[])(const MainSceneParts&) = {
    AddMainWorld,
    AddMainMap,
    AddMainMapCamera,
    AddMainRiding,
    AddMainFollow,
    AddMainMenu,
    AddMainRoom,
    AddMainFeeding,
    AddMainFarms,
    AddMainStables,
    AddMainShell,
    AddMainAreas,
    AddMainTreasure,
    AddMainLevelUp,
    AddMainTrailGift,
    AddMainQuests,
    AddMainTimedEvents,
    AddMainEventsButton,
    AddMainDailyReward,
    AddMainChat,
    AddMainLikes,
    AddMainSocial,
    AddMainShop,
    AddMainLevelRewards,
    AddMainPrize,
    AddMainTutorial,
    AddMainStoryQuests,
    AddMainTutorialSteps,
    AddMainHints,
#if STALLWEND_DEV_TOOLS
    AddMainConsole,
#endif
};

}

void BuildMainScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    const MainSceneParts parts{scaffold, MakeMainCamera()};
    for (auto* add : kFeatures) add(parts);
}

}
