/*
 * Decides how likely a collectable group on a lane is to be laid, and sets the horseshoe value
 * that goes with those odds. The zone, the player's level and the reward divisor are turned into
 * these two numbers on first use; both Generate methods then gather the groups of the chosen lane
 * and roll for each one.
 */
#include "racing/collectables/CollectableGenerator.h"

#include "racing/collectables/CollectableGroup.h"
#include "racing/collectables/CollectableHandler.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/ObstacleSuperblock.h"
#include "racing/results/RaceRewardDivisor.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::OversightModel;

void CollectableGenerator::Awake() {
    if (!collectableHandler) collectableHandler = GetComponent<CollectableHandler>();
    if (!oversightModel) oversightModel = engine::GameObject::FindObjectOfType<OversightModel>();
}

float CollectableGenerator::CalculateHorseshoeValuesAndSpawnOdds(float shoesToGivePerRace) {
    horseshoeValue = 1;
    // An average that rounds to 0 (a zone with no horseshoe share, or very few pickups a race)
    // lays no horseshoe groups rather than dividing by it.
    if (!(averageShoesSpawnedPerRace > 0) || !(shoesToGivePerRace > 0)) return 0;
    // With 50 to give and an average of 10 the base is 5. Half of base over value is 2.5, then
    // 1.25, then 0.83, so the value stops at 3 and the odds are 0.83. Raising the value is how a
    // large target is met without odds above 1.
    const float base = shoesToGivePerRace / averageShoesSpawnedPerRace;
    while (base / static_cast<float>(horseshoeValue) * 0.5f > 1) ++horseshoeValue;
    return engine::Mathf::Min(base / static_cast<float>(horseshoeValue) * 0.5f, 1.0f);
}

void CollectableGenerator::CalculateValues() {
    const DifficultyZoneMonitor* monitor = DifficultyZoneMonitor::Instance();
    // A missing monitor counts as zone 0, and a zone beyond the table uses its last row.
    const int zone = engine::Mathf::Clamp(monitor ? monitor->currentZoneIndex : 0, 0,
                                          static_cast<int>(DifficultyCurves::CollectableOddsPerZone.size()) - 1);
    const float share = DifficultyCurves::CollectableOddsPerZone[static_cast<std::size_t>(zone)][4];
    // nearbyint rounds halves to even.
    averageShoesSpawnedPerRace = static_cast<float>(std::nearbyint(avgCollectablesPerRace * share));
    int shoesToGivePerRace = 0;
    if (const OversightModel* hub = oversightModel.Get()) {
        const int level = hub->XpAndLevelBank().PlayerLevel();
        const int divisor = RaceRewardDivisor::Divisor(*hub);
        // A level outside the table, or a divisor of 0 or less, leaves the target at 0, and the
        // odds then come out as 0. The target is a whole number, so any fraction from the division
        // is lost.
        if (level >= 0 && level < static_cast<int>(DifficultyCurves::HorseshoeGrindPerLevel.size()) && divisor > 0)
            shoesToGivePerRace = DifficultyCurves::HorseshoeGrindPerLevel[static_cast<std::size_t>(level)] / divisor;
    }
    collectableGroupSpawnOdds = CalculateHorseshoeValuesAndSpawnOdds(static_cast<float>(shoesToGivePerRace));
    valuesCalculated_ = true;
}

void CollectableGenerator::EnsureValues() {
    // Later changes of zone or level are not picked up here: the first values stay until
    // CalculateValues itself is called again.
    if (!valuesCalculated_) CalculateValues();
}

// Appends to the list without clearing it, so GenerateCollectables can gather one lane across many
// blocks; a block that lacks the lane adds nothing.
void CollectableGenerator::LaneGroups(ObstacleSuperblock& block, int laneNumber, std::vector<CollectableGroup*>& into) {
    engine::Transform* lane = block.GetLaneChild(laneNumber);
    if (!lane) return;
    for (auto* group : lane->GetComponentsInChildren<CollectableGroup>(true)) into.push_back(group);
}

void CollectableGenerator::GenerateCollectables(int laneNumber, const std::vector<ObstacleSuperblock*>& obstacleSuperblocks) {
    if (laneNumber < 0) return;
    EnsureValues();
    std::vector<CollectableGroup*> groups;
    for (ObstacleSuperblock* block : obstacleSuperblocks)
        if (block) LaneGroups(*block, laneNumber, groups);
    ActivateCollectableGroups(groups);
}

void CollectableGenerator::GenerateFreeRoamCollectables(int laneNumber, ObstacleSuperblock& obstacleSuperblock) {
    if (laneNumber < 0) return;
    EnsureValues();
    std::vector<CollectableGroup*> groups;
    LaneGroups(obstacleSuperblock, laneNumber, groups);
    ActivateCollectableGroups(groups);
}

void CollectableGenerator::ActivateCollectableGroups(const std::vector<CollectableGroup*>& groups) {
    engine::Random& random = runtime().GetRandom();
    // Each group has its own draw, and the strict comparison keeps odds of 0 from laying any.
    for (CollectableGroup* group : groups)
        if (group && random.value() < collectableGroupSpawnOdds) group->Activate(collectablePrefabs, collectableHandler.Get());
}

void CollectableGenerator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("collectablePrefabs", collectablePrefabs).Need("oversightModel", oversightModel);
}

}
