#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// A testers' button: leaves the realtime service and loads the scene at build index 1.
class TempRaceSceneLoader : public engine::Behaviour {
public:
    static constexpr int RACE_SCENE_BUILD_INDEX = 1;

    void LoadRaceScene();
};

}
