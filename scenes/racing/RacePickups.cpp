/*
 * Sets up the course's pickups: the generator with its handler, the groups of places in each lane,
 * and the water under the bridge. The generator works from template names, while the group and
 * water builders are called for the blocks that carry them.
 */
#include "scenes/racing/RaceEffectsTemplates.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "core/hub/OversightModel.h"
#include "racing/collectables/CollectableGenerator.h"
#include "racing/collectables/CollectableGroup.h"
#include "racing/collectables/CollectableHandler.h"
#include "racing/hud/WaterSplashTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <iterator>
#include <string>

namespace stallwend::scenes {

void AddRacePickups(const RaceSceneParts& parts) {
    auto& generator = parts.course.AddComponent<RacingScripts::CollectableGenerator>();
    // The order of the names is kept, because an index into this list identifies the pickup.
    generator.collectablePrefabs.assign(std::begin(kPickupTemplates), std::end(kPickupTemplates));
    generator.collectableHandler = parts.course.AddComponent<RacingScripts::CollectableHandler>();
    generator.oversightModel = parts.scaffold.hub;
}

void BuildPickupGroup(engine::GameObject& root) {
    // The places lie along the lane at z 0, 2 and 4, each 1 above the group's origin.
    for (int place = 0; place < 3; ++place)
        engine::GameObject::Create("Place" + std::to_string(place + 1), &root.transform())
            .transform()
            .SetLocalPosition({0, 1.0f, 2.0f * static_cast<float>(place)});
    root.AddComponent<RacingScripts::CollectableGroup>();
}

void AddLanePickupGroups(engine::GameObject& lane) {
    // A group before the block's obstacle and one after it; each is switched on by the generator's draw.
    for (const float z : {1.0f, 13.0f}) {
        engine::GameObject& made = engine::GameObject::Create(kPickupGroupTemplate, &lane.transform());
        made.transform().SetLocalPosition({0, 0, z});
        BuildPickupGroup(made);
    }
}

void AddBridgeWater(engine::GameObject& block) {
    engine::GameObject& water = engine::GameObject::Create("Water", &block.transform());
    water.transform().SetLocalPosition({0, 0, 10});
    auto& volume = water.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // Set at z 10, where the planks stand, a depth of 8 reaches from z 6 to 14. The width of 12
    // covers x -6 to 6, past the outer lanes at -4 and 4.
    volume.size = {12, 1, 8};
    water.AddComponent<RacingScripts::WaterSplashTrigger>();
}

}
