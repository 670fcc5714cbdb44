#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace stallwend::scenes {

inline constexpr const char* kBootScene = "Init";

// Where content/ is: $STALLWEND_CONTENT_DIR, else the content folder of the source tree.
std::filesystem::path ContentDir();

// Loads the terms and word lists from content/; false (with a log line) when some did not load.
bool LoadGameContent(engine::Runtime& runtime);
// Registers every scene of the game with the runtime, and every game folder's parts (object
// templates, hub models, wiped mirrors) once: call it once per runtime.
void RegisterGameScenes(engine::Runtime& runtime);

}
