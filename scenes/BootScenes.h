#pragma once

#include <filesystem>

namespace engine {
class Runtime;
class Scene;
}

namespace stallwend::scenes {

// Registers the scenes "Init", "Trans", "Start", "MainScene" and "RacingScene" and the
// templates they use (the fade overlays, the room row, the follow label).
void RegisterBootScenes(engine::Runtime& rt);
// Loads what these scenes read from content/: the terms (l10n/*.json), the bad-word filter's
// sources (words/*.txt) and the moderation lists (words/moderation). False when any failed.
bool LoadBootContent(engine::Runtime& rt, const std::filesystem::path& contentDir);

void BuildInitScene(engine::Scene& scene);
void BuildTransScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
void BuildRacingScene(engine::Scene& scene);
void RegisterBootTemplates(engine::Runtime& rt);

}
