#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

class HorseDataManager;
class HorseSpawner;

// A test scene's handle on the horse spawner and the horse records, found when the scene
// starts; the play needs nothing of it.
class HorseSpawnTestingComponent : public engine::Behaviour {
public:
    engine::Ref<HorseSpawner> horseSpawner;
    HorseDataManager* horseDataManager = nullptr;

    void Start() override;
};

}
