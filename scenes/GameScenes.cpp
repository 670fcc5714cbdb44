#include "scenes/GameScenes.h"

#include "scenes/BootScenes.h"
#include "scenes/HorseTemplates.h"
#include "scenes/PlayScaffold.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <cstdlib>

namespace stallwend::scenes {

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("STALLWEND_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(STALLWEND_SOURCE_CONTENT_DIR);
}

bool LoadGameContent(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    if (LoadBootContent(runtime, ContentDir())) return true;
    engine::Log::Warning("scenes: some content under " + ContentDir().string() + " did not load");
    return false;
}

void RegisterGameScenes(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    RegisterBootScenes(runtime);
    // Registered before any play scene, so that a wipe at boot already drops the mirrors.
    RegisterHubModels(runtime);
    RegisterPlayTemplates(runtime);
    RegisterHorseTemplates(runtime);
}

}
