/*
 * Sets up the course generator on the course object and a zone monitor on an object of its own.
 * The generator gets template names rather than built blocks, so each name must match a registered
 * template. The returned generator is what the race flow later hands to the race manager.
 */
#include "scenes/racing/RaceContent.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"

namespace stallwend::scenes {

RaceCourse AddRaceCourse(const RaceSceneParts& parts) {
    using namespace RacingScripts;
    auto& course = parts.course.AddComponent<RaceCourseGenerator>();
    course.numSections = race::kNumSections;
    course.raceSuperblockGroups = race::kRaceTerrain;
    course.trainingSuperblockGroups = race::kTrainingTerrain;
    // The position in the outer list is the difficulty zone: zone 0 gets Obstacles_Zone0_Logs and
    // Obstacles_Zone0_Hurdles. The obstacle kinds are not passed on.
    for (const auto& zone : race::kZoneObstacleBlocks) {
        std::vector<std::string> names;
        for (const auto& block : zone) names.emplace_back(block.name);
        course.zoneSuperblockObstaclesGroups.push_back(std::move(names));
    }
    course.raceStartSuperblock = race::kRaceStartBlock;
    course.trainingStartSuperblock = race::kTrainingStartBlock;
    course.raceFinalSuperblock = race::kFinishBlock;
    course.bridgeObstacleSuperblock = race::kBridgeObstacleBlock;

    auto& zones = engine::GameObject::Create("DifficultyZones").AddComponent<DifficultyZoneMonitor>();
    zones.zoneReachedClip = engine::audio::AudioClip::Create("ZoneReached", 1.0f);
    return {course};
}

}
