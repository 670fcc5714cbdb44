/*
 * Finds the content folder, loads the boot content from it and fills a runtime with the game's
 * parts and scene builders. Registration hands over functions under names and builds no scene
 * itself, and it puts the parts before the scene names. Loading and registering both open a scope
 * on the runtime they are given before they touch it.
 */
#include "scenes/GameScenes.h"

#include "scenes/BootScenes.h"
#include "scenes/parts/GameParts.h"
#include "scenes/racing/RacePrototypesScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/BoundCallCheck.h"

#include <cstdlib>

namespace stallwend::scenes {

std::filesystem::path ContentDir() {
    // A variable that is set but empty counts as unset, so the source tree's folder is used
    // instead of an empty path.
    if (const char* dir = std::getenv("STALLWEND_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(STALLWEND_SOURCE_CONTENT_DIR);
}

bool LoadGameContent(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    if (LoadBootContent(runtime, ContentDir())) return true;
    // A failed load is only logged here; the false result leaves it to the caller whether to go
    // on.
    engine::Log::Warning("scenes: some content under " + ContentDir().string() + " did not load");
    return false;
}

void RegisterGameScenes(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    // Before any scene loads, so that a wipe at boot already drops the wiped mirrors.
    RegisterCoreParts(runtime);
    RegisterUiParts(runtime);
    RegisterHorseParts(runtime);
    RegisterMainSceneParts(runtime);
    RegisterQuestsParts(runtime);
    RegisterTimedContentParts(runtime);
    RegisterRacingParts(runtime);
    RegisterRaceEffectsParts(runtime);
    RegisterOnlineParts(runtime);
    RegisterShopParts(runtime);
    RegisterShopRewardsParts(runtime);
    RegisterOnboardingParts(runtime);
    auto& scenes = runtime.GetSceneManager();
    // A call bound by method name that cannot resolve is said when its scene is built.
    scenes.AddBuiltCheck(engine::ui::ReportUnresolvedCalls);
    // This name must stay equal to kBootScene in the header, which repeats it as a literal.
    scenes.Register("Init", BuildInitScene);
    scenes.Register("Trans", BuildTransScene);
    scenes.Register("Start", BuildStartScene);
    scenes.Register("MainScene", BuildMainScene);
    scenes.Register("RacingScene", BuildRacingScene);
    scenes.Register("UIPrototype", BuildPrototypeScene);
    scenes.Register("RacePrototypes", BuildRacePrototypesScene);
    scenes.Register("TempLikeTest", BuildTempLikeTestScene);
}

}
