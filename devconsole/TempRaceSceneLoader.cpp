/*
 * Drops the network client's connection first, then asks the scene manager for the scene by its
 * index.
 */
#include "devconsole/TempRaceSceneLoader.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

void TempRaceSceneLoader::LoadRaceScene() {
    runtime().Single<engine::net::Client>().Disconnect();
    runtime().GetSceneManager().LoadScene(RACE_SCENE_BUILD_INDEX);
}

}
