#pragma once

#include "core/tables/GameMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/Callbacks.h"

#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace RacingScripts {

using QuillmoorGames::Stallwend::GameMode;

class Obstacle;
class ObstacleSuperblock;
class RaceCollectables;
class RaceFinishSuperblock;
class StartSuperblock;

// Lays the race scene's course from templates: terrain superblocks of 20 units end to end along
// z, drawn at random by every client for itself; the obstacle blocks over them, drawn by the
// master in a race and sent to everyone, or laid ahead of the horse in an endless free run; the
// start block with the lanes and a race's finish block. It queues each lane's obstacles in the
// order a horse meets them.
class RaceCourseGenerator : public engine::Behaviour, public engine::net::Callbacks {
public:
    static constexpr const char* SPAWN_OBSTACLE_RPC = "SpawnObstacleSuperBlockRPC";
    static constexpr const char* GENERATE_COURSE_RPC = "GenerateNewCourseGloballyRPC";
    static constexpr const char* RACE_BRIDGE_BLOCK = "Grass_Superblock_3";
    static constexpr const char* TRAINING_BRIDGE_BLOCK = "Training_SuperBlock_Grass3";
    static constexpr int RACE_BLOCKS_PER_SECTION = 4;
    static constexpr int FREE_RUN_BLOCKS_PER_SECTION = 10;
    static constexpr int NUM_RACE_LANES = 5;

    float tileWidth = 4;
    float numOfForwardTilesOnBlock = 5;
    float superBlockZLength = 20;
    int numBlocksPerSection = RACE_BLOCKS_PER_SECTION;
    int numSections = 2;
    float raceCourseLength = 0;
    int totalObstacleBlockNum = 0;
    int maxActiveSuperBlocks = 0;
    int maxActiveFreeRunBlocks = 5;
    int numLanes = NUM_RACE_LANES;
    GameMode raceMode = GameMode::Network;
    int localLane = -1;
    // Counts the courses laid in this scene, so a horse tells a new course's obstacles from the last one's.
    int courseGeneration = 0;

    // Template names: groups of interchangeable terrain blocks, and one group of obstacle
    // blocks per difficulty zone.
    std::vector<std::vector<std::string>> raceSuperblockGroups;
    std::vector<std::vector<std::string>> trainingSuperblockGroups;
    std::vector<std::vector<std::string>> zoneSuperblockObstaclesGroups;
    int cRaceSuperblockGroups = 0;
    int cTrainingSuperblockGroups = 0;
    std::string raceStartSuperblock;
    std::string trainingStartSuperblock;
    std::string raceFinalSuperblock;
    std::string bridgeObstacleSuperblock;
    engine::Ref<engine::GameObject> horseObj;

    int currSuperblockGroupIndex = -1;
    int prevSuperblockGroupIndex = -1;
    int previousBlockIndex = -1;
    int previousObstacleSuperblockIndex = -1;
    engine::Vector3 nextBlockSpawnPosition;
    float disToSpawnBlock = 0;
    int currentSectionNum = 0;
    int currentBlockNum = 0;
    int numSpawnedBlocks = 0;
    int currentObstacleBlockNum = 0;
    int numLerpedObstacleBlocks = 0;
    bool raceCourseComplete = false;
    bool startingBlockSpawned = false;
    bool finishBlockSpawned = false;
    bool hasSpawnedFreeRunObstacles = false;
    std::deque<engine::Ref<engine::GameObject>> activeSuperBlocks;
    std::deque<ObstacleSuperblock*> activeObstacleSuperblocks;
    std::vector<std::deque<Obstacle*>> laneObstacleQueues;
    std::vector<int> bridgeSuperblockIndices;
    engine::Ref<StartSuperblock> startSuperblock;
    engine::Ref<RaceCollectables> collectableGenerator;

    engine::Event<> ObstaclesGenerated;
    engine::Event<RaceFinishSuperblock&> FinishSuperblockSpawned;

    void SpawnRaceStartSuperblock();
    void SpawnTrainingStartSuperblock();
    void GenerateNewCourseLocally(GameMode gameMode);
    // Master only: every obstacle block of the race to everyone, buffered, through the server.
    void SpawnObstacleSuperBlocksGlobally();
    void SpawnObstacleSuperBlocksForFreeRoam();
    // The remote call; only the master client's is obeyed, with a zone and a block it has.
    void SpawnObstacleSuperBlockRPC(engine::Vector3 position, int obstacleBlockIndex, int zone);
    void GenerateNewCourseGloballyRPC(int gameMode);
    // Takes the lane's next obstacle off its queue; none when there is none.
    Obstacle* GetNextObstacleInLane(Obstacle* current, int laneNumber);
    void GenerateSuperblocks();
    int GetRandomObstacleSuperblockIndex();
    engine::Vector3 SpawnSuperBlock();
    void SpawnObstacleSuperBlock(engine::Vector3 position, int obstacleBlockIndex, int zone);
    bool IsFreeRun() const { return raceMode == GameMode::FreeRun; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPlayerPropertiesUpdate(const engine::net::PlayerPtr& player, const engine::net::Properties& changed) override;

private:
    void ChangeSection();
    void SpawnRaceFinishSuperblock();
    void IncrementLerpedObstacleBlocks(ObstacleSuperblock& block);
    void SpawnCollectables(ObstacleSuperblock& block);
    // A race's terrain block mirrored left to right for lanes 3 and 4, as laid for the others.
    void FaceLocalLane(engine::GameObject& block) const;
    const std::vector<std::vector<std::string>>& CurrentGroups() const;
    bool FromMaster(const char* call) const;
};

}
