/*
 * Adds an AndroidTrailAwarder to the scene's shared scripts object and sets no fields on it.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "horses/records/AndroidTrailAwarder.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

void AddMainTrailGift(const MainSceneParts& parts) {
    parts.scaffold.scripts.AddComponent<QuillmoorGames::Stallwend::MainScene::AndroidTrailAwarder>();
}

}
