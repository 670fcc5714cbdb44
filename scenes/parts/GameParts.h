#pragma once

namespace engine {
class Runtime;
}

namespace stallwend::scenes {

// Each game folder's object templates, hub-model factories and wiped mirrors, registered once
// per runtime by RegisterGameScenes (in the folders' order). They live here rather than in
// their folders because the template builders use the scene kit. A test that replaces one of
// them afterwards keeps its replacement: no scene build registers anything.
void RegisterCoreParts(engine::Runtime& runtime);
void RegisterUiParts(engine::Runtime& runtime);
void RegisterHorseParts(engine::Runtime& runtime);
void RegisterMainSceneParts(engine::Runtime& runtime);
void RegisterRacingParts(engine::Runtime& runtime);
void RegisterOnlineParts(engine::Runtime& runtime);

}
