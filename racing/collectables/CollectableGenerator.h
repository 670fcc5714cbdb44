#pragma once

#include "racing/flow/RaceCollectables.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

class CollectableGroup;
class CollectableHandler;

// Decides which pickup groups of the course appear and what a horseshoe pickup is worth, so
// that an average race's horseshoe pickups pay about half of the level's horseshoes per race
// (the placement reward pays the other half). Its values are worked out once, at the first
// lay-out of the scene, which comes after the race manager has set the starting zone.
class CollectableGenerator : public engine::Behaviour, public RaceCollectables {
public:
    // Index 4 is the horseshoe; an entry of the zone's odds row is an index into this list.
    std::vector<std::string> collectablePrefabs;
    engine::Ref<CollectableHandler> collectableHandler;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    float avgCollectablesPerRace = 200;
    float averageShoesSpawnedPerRace = 0;
    int horseshoeValue = 1;
    float collectableGroupSpawnOdds = 0.15f;

    void GenerateCollectables(int laneNumber, const std::vector<ObstacleSuperblock*>& obstacleSuperblocks) override;
    void GenerateFreeRoamCollectables(int laneNumber, ObstacleSuperblock& obstacleSuperblock) override;
    void ActivateCollectableGroups(const std::vector<CollectableGroup*>& groups);
    // Sets horseshoeValue (at least 1) and returns the groups' odds (at most 1).
    float CalculateHorseshoeValuesAndSpawnOdds(float shoesToGivePerRace);
    // The start-up's value and odds from the current zone, the player level and the quests.
    void CalculateValues();
    bool valuesCalculated() const { return valuesCalculated_; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    static void LaneGroups(ObstacleSuperblock& block, int laneNumber, std::vector<CollectableGroup*>& into);
    void EnsureValues();

    bool valuesCalculated_ = false;
};

}
