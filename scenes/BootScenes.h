#pragma once

#include <filesystem>

namespace engine {
class Runtime;
class Scene;
}

namespace stallwend::scenes {

// Loads what the scenes read from content/: the terms (l10n/*.json), the bad-word filter's
// sources (words/*.txt) and the moderation lists (words/moderation). False when any failed.
bool LoadBootContent(engine::Runtime& rt, const std::filesystem::path& contentDir);

// The builders of the scenes "Init", "Trans", "Start", "MainScene" and "RacingScene", which
// RegisterGameScenes registers by name.
void BuildInitScene(engine::Scene& scene);
void BuildTransScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
void BuildRacingScene(engine::Scene& scene);
// The prototype UI driver's scene "UIPrototype".
void BuildPrototypeScene(engine::Scene& scene);

}
