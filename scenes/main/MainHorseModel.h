#pragma once

#include "horses/records/HorseData.h"

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// What a "<breed>_MainView" model carries for the main scene's world, as the horse templates'
// extras: its movement (a winged breed's can fly once the spawner sets its winged flag), its
// tricks with their animator state callbacks, its tap target and name label, its movement
// sounds with their audio source, clips and splash templates, and an agent that walks the
// walkable areas and jumps the links but does not cross the pond. Race models get only their
// eating (HorseFeedController), which every horse model has.
void AddMainSceneHorseParts(engine::GameObject& root, QuillmoorGames::Stallwend::HorseBreed breed, bool isMainView);

}
