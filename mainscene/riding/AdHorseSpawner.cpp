#include "mainscene/riding/AdHorseSpawner.h"

#include "core/hub/OversightModel.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/RandomHorseDataGenerator.h"
#include "mainscene/riding/AdHorseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

void AdHorseSpawner::Start() {
    auto* spawner = FindObjectOfType<HorseSpawner>();
    if (!spawner) {
        engine::Log::Warning("AdHorseSpawner: the scene has no HorseSpawner; no patrolling horses");
        return;
    }
    const auto* hub = FindObjectOfType<OversightModel>();
    const int level = hub ? hub->XpAndLevelBank().PlayerLevel() : 1;
    RandomHorseDataGenerator looks;
    // The routes are the children there are now: the horses made below join them.
    const int routes = transform().childCount();
    for (int i = 0; i < routes; ++i) {
        engine::Transform* route = transform().GetChild(i);
        if (!route || route->childCount() == 0) continue;
        std::vector<engine::Ref<engine::Transform>> waypoints;
        for (int w = 0; w < route->childCount(); ++w) waypoints.emplace_back(route->GetChild(w));
        auto look = std::make_shared<HorseData>(looks.GenerateRandomHorseData(level, level));
        const engine::Transform& start = *route->GetChild(0);
        HorseBody* body = spawner->SpawnNPCHorse(look, transform(), transform().InverseTransformPoint(start.position()),
                                                 engine::Quaternion::Inverse(transform().rotation()) * start.rotation());
        if (!body) continue;
        body->gameObject().name = HORSE_NAME_PREFIX + std::to_string(i + 1);
        body->gameObject().AddComponent<AdHorseController>().SetWaypoints(std::move(waypoints));
    }
}

}
