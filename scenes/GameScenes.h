#pragma once

namespace engine {
class Runtime;
}

namespace stallwend::scenes {

inline constexpr const char* kBootScene = "Init";

// Registers every scene and object template of the game with the runtime.
void RegisterGameScenes(engine::Runtime& runtime);

}
