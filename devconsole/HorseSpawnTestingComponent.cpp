/*
 * Looks up the scene's spawner and takes the address of the shared record manager once, in Start.
 */
#include "devconsole/HorseSpawnTestingComponent.h"

#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseDataManager.h"

namespace QuillmoorGames::Stallwend {

void HorseSpawnTestingComponent::Start() {
    horseSpawner = FindObjectOfType<HorseSpawner>();
    horseDataManager = &HorseDataManager::Instance();
}

}
