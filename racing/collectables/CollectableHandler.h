#pragma once

#include "core/pickups/CollectableType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

class Collectable;
class CollectableGenerator;
class RacingViewGUICallerScript;

// Credits what the local horse takes on the course and counts it for the results board:
// horseshoes and gems fly into their counters, foods go into the stock at once, power-ups
// take effect through the horse's own holder.
class CollectableHandler : public engine::Behaviour {
public:
    static constexpr int cCollectableTypes = 12;

    std::array<int, cCollectableTypes> collectedItems{};
    int horseShoeMultiplier = 1;
    int gemMultiplier = 1;
    int foodMultiplier = 1;  // kept for the scene; a food pickup always gives one
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<RacingViewGUICallerScript> raceGUICaller;
    engine::Ref<CollectableGenerator> collectableGenerator;

    void IncrementCollectedItem(Collectable& collectable);
    int GetCollectableCount(CollectableType type) const;
    void ResetCollectedItems();

    void Awake() override;
};

}
