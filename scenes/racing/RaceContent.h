#pragma once

#include <array>
#include <string>
#include <vector>

namespace stallwend::scenes::race {

// The race scene's templates, registered by RegisterRacingParts and named on the course's object.
inline constexpr const char* kRaceStartBlock = "RaceStartSuperblock";
inline constexpr const char* kTrainingStartBlock = "TrainingStartSuperblock";
inline constexpr const char* kFinishBlock = "RaceFinishSuperblock";
inline constexpr const char* kBridgeObstacleBlock = "Obstacles_Bridge";
inline constexpr const char* kCrashEffect = "ObstacleCrash";
inline constexpr const char* kClearEffect = "ObstacleClearBurst";
inline constexpr const char* kJumpMarker = "ObstacleJumpIndicator";

// Terrain groups: the race's (the third grass block is a bridge) and the free run's.
inline const std::vector<std::vector<std::string>> kRaceTerrain = {
    {"Grass_Superblock_1", "Grass_Superblock_2", "Grass_Superblock_3"}, {"Dirt_Superblock_1", "Dirt_Superblock_2"}};
inline const std::vector<std::vector<std::string>> kTrainingTerrain = {
    {"Training_SuperBlock_Grass1", "Training_SuperBlock_Grass2", "Training_SuperBlock_Grass3"},
    {"Training_SuperBlock_Sand1", "Training_SuperBlock_Sand2"}};

// One obstacle kind: its top (world y), its depth, and whether it rolls towards the horses.
struct ObstacleKind {
    const char* name;
    float top;
    float depth;
    bool rolls = false;
};
inline constexpr ObstacleKind kLog{"Log", 0.6f, 0.5f};
inline constexpr ObstacleKind kHurdle{"Hurdle", 0.8f, 0.3f};
inline constexpr ObstacleKind kFence{"Fence", 1.0f, 0.3f};
inline constexpr ObstacleKind kWall{"Wall", 1.1f, 0.4f};
inline constexpr ObstacleKind kHighWall{"HighWall", 1.2f, 0.3f};
inline constexpr ObstacleKind kRoller{"Roller", 0.5f, 0.8f, true};
inline constexpr ObstacleKind kPlank{"Plank", 0.7f, 0.3f};

// The obstacle blocks of each difficulty zone, by name and the kind each lane's obstacle is.
struct ObstacleBlock {
    const char* name;
    ObstacleKind kind;
};
inline const std::array<std::vector<ObstacleBlock>, 5> kZoneObstacleBlocks = {{
    {{"Obstacles_Zone0_Logs", kLog}, {"Obstacles_Zone0_Hurdles", kHurdle}},
    {{"Obstacles_Zone1_Hurdles", kHurdle}, {"Obstacles_Zone1_Fences", kFence}},
    {{"Obstacles_Zone2_Fences", kFence}, {"Obstacles_Zone2_Walls", kWall}},
    {{"Obstacles_Zone3_Walls", kWall}, {"Obstacles_Zone3_Rollers", kRoller}},
    {{"Obstacles_Zone4_Walls", kWall}, {"Obstacles_Zone4_HighWalls", kHighWall}},
}};
inline constexpr ObstacleBlock kBridgeBlock{kBridgeObstacleBlock, kPlank};

// Lane geometry: lane i stands at x = kLaneX[i]; the lanes start behind the first block, so
// that a horse reaches its first obstacle only after the race has begun.
inline constexpr std::array<float, 5> kLaneX = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
inline constexpr float kStartZ = -8.0f;
// Where a block's obstacle stands along it.
inline constexpr float kObstacleZ = 10.0f;
// The race horse's box: its bottom above the ground, its height and depth.
inline constexpr float kHorseColliderBottom = 0.5f;
inline constexpr float kHorseColliderHeight = 1.4f;
inline constexpr float kHorseColliderDepth = 1.2f;
inline constexpr int kNumSections = 2;

}
