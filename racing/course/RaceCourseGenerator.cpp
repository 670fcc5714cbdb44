/*
 * Lays the terrain, the obstacle blocks and the start and finish of a course, for races as well as
 * free runs. GenerateNewCourseLocally resets the counters and lays terrain; obstacle blocks follow
 * by a separate call, from the master over the network or from this client alone. A race gets its
 * whole terrain at once, while in a free run Update adds a terrain block and its obstacles as the
 * horse moves on. Terrain and obstacle blocks are counted separately, and the counts must stay in
 * step because bridge terrain is matched to its obstacles by number. Pickups come last, once
 * blocks have risen.
 */
#include "racing/course/RaceCourseGenerator.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/Obstacle.h"
#include "racing/course/ObstacleSuperblock.h"
#include "racing/flow/RaceCollectables.h"
#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/manager/StartSuperblock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/ObjectPool.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <algorithm>
#include <cmath>

namespace RacingScripts {

namespace {
// A uniform index of count that differs from previous when there is a choice.
int DrawIndex(int count, int previous) {
    if (count < 2) return 0;
    auto& random = engine::Random::Current();
    // Starting at previous forces at least one draw. With a previous of -1, or one beyond count,
    // the first draw stands.
    int index = previous;
    while (index == previous) index = random.Range(0, count);
    return index;
}
int CurrentZone() {
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    return zones ? zones->currentZoneIndex : 0;
}
}

void RaceCourseGenerator::Awake() {
    RegisterMethod(SPAWN_OBSTACLE_RPC, &RaceCourseGenerator::SpawnObstacleSuperBlockRPC);
    RegisterMethod(GENERATE_COURSE_RPC, &RaceCourseGenerator::GenerateNewCourseGloballyRPC);
    // With tiles 10 long and 6 of them in a block, a block is 60 long; the spacing of the blocks
    // and the place of the finish follow from this length.
    superBlockZLength = tileWidth * numOfForwardTilesOnBlock;
    raceCourseLength = superBlockZLength * static_cast<float>(RACE_BLOCKS_PER_SECTION * numSections);
    totalObstacleBlockNum = numBlocksPerSection * numSections;
    maxActiveSuperBlocks = numBlocksPerSection * numSections;
    cRaceSuperblockGroups = static_cast<int>(raceSuperblockGroups.size());
    cTrainingSuperblockGroups = static_cast<int>(trainingSuperblockGroups.size());
    collectableGenerator = GetComponent<RaceCollectables>();
}

void RaceCourseGenerator::Start() {
    if (!collectableGenerator) collectableGenerator = GetComponent<RaceCollectables>();
}

void RaceCourseGenerator::SpawnRaceStartSuperblock() {
    engine::GameObject* block = Instantiate(raceStartSuperblock, engine::Vector3::zero, engine::Quaternion::identity);
    startSuperblock = block ? block->GetComponent<StartSuperblock>() : nullptr;
    startingBlockSpawned = startSuperblock != nullptr;
}

void RaceCourseGenerator::SpawnTrainingStartSuperblock() {
    engine::GameObject* block = Instantiate(trainingStartSuperblock, engine::Vector3::zero, engine::Quaternion::identity);
    startSuperblock = block ? block->GetComponent<StartSuperblock>() : nullptr;
    startingBlockSpawned = startSuperblock != nullptr;
    raceMode = GameMode::FreeRun;
}

const std::vector<std::vector<std::string>>& RaceCourseGenerator::CurrentGroups() const {
    return IsFreeRun() ? trainingSuperblockGroups : raceSuperblockGroups;
}

void RaceCourseGenerator::GenerateNewCourseLocally(GameMode gameMode) {
    raceMode = gameMode;
    ++courseGeneration;
    if (!startingBlockSpawned) {
        if (IsFreeRun()) SpawnTrainingStartSuperblock();
        else SpawnRaceStartSuperblock();
        // The training start block sets the mode to FreeRun, so the mode asked for is written
        // back.
        raceMode = gameMode;
    }
    numSpawnedBlocks = currentBlockNum = currentObstacleBlockNum = currentSectionNum = numLerpedObstacleBlocks = 0;
    raceCourseComplete = false;
    hasSpawnedFreeRunObstacles = false;
    nextBlockSpawnPosition = engine::Vector3::zero;
    previousBlockIndex = -1;
    // The queues point at obstacles of the old blocks; once emptied, they are built again by the
    // first obstacle block of the new course.
    laneObstacleQueues.clear();
    bridgeSuperblockIndices.clear();
    // Needs the counters at zero: it makes this section number 1 and picks the group the first
    // blocks come from.
    ChangeSection();
    for (ObstacleSuperblock* block : activeObstacleSuperblocks) block->Deactivate();
    activeObstacleSuperblocks.clear();
    // The old terrain stays queued and goes one block at a time as the new one is laid.
    for (const auto& block : activeSuperBlocks)
        if (engine::GameObject* old = block.Get()) old->SetActive(false);
    // A free run has no last section and queues obstacles for lane 0 only, and its own block limit
    // makes SpawnSuperBlock drop the oldest terrain as new is laid.
    if (IsFreeRun()) {
        numBlocksPerSection = FREE_RUN_BLOCKS_PER_SECTION;
        numSections = INT_MAX;
        maxActiveSuperBlocks = maxActiveFreeRunBlocks;
        numLanes = 1;
    }
    for (int i = 0; i < maxActiveSuperBlocks; ++i) SpawnSuperBlock();
    // Each block laid above has moved this mark on, so it is set after the loop. With blocks 60
    // long the horse triggers the next block past z 120, and the one after past 180.
    disToSpawnBlock = 2 * superBlockZLength;
}

engine::Vector3 RaceCourseGenerator::SpawnSuperBlock() {
    const auto& groups = CurrentGroups();
    const engine::Vector3 at = nextBlockSpawnPosition;
    const int group = std::clamp(currSuperblockGroupIndex, 0, std::max(0, static_cast<int>(groups.size()) - 1));
    if (groups.empty() || groups[static_cast<std::size_t>(group)].empty()) {
        engine::Log::Error("race course: no terrain block templates");
        return at;
    }
    const auto& templates = groups[static_cast<std::size_t>(group)];
    const int index = DrawIndex(static_cast<int>(templates.size()), previousBlockIndex);
    const std::string& name = templates[static_cast<std::size_t>(index)];
    engine::GameObject* block = Instantiate(name, at, engine::Quaternion::identity);
    if (block) {
        if (!IsFreeRun()) {
            // The number noted here is later matched with currentObstacleBlockNum. In a network
            // race none is noted, so each client lays the obstacle block the master chose even
            // where its own terrain has a bridge.
            if (name == RACE_BRIDGE_BLOCK && raceMode != GameMode::Network) bridgeSuperblockIndices.push_back(numSpawnedBlocks);
            FaceLocalLane(*block);
        } else if (name == TRAINING_BRIDGE_BLOCK) {
            bridgeSuperblockIndices.push_back(numSpawnedBlocks);
        }
    }
    previousBlockIndex = index;
    // Place and counters move on even when no block could be made, so later blocks keep their
    // places and numbers.
    nextBlockSpawnPosition = nextBlockSpawnPosition + engine::Vector3::forward * superBlockZLength;
    disToSpawnBlock += superBlockZLength;
    if (static_cast<int>(activeSuperBlocks.size()) >= maxActiveSuperBlocks && !activeSuperBlocks.empty()) {
        if (engine::GameObject* oldest = activeSuperBlocks.front().Get()) {
            Destroy(oldest);
            oldest->SetActive(false);
        }
        activeSuperBlocks.pop_front();
    }
    if (block) activeSuperBlocks.emplace_back(block);
    ++numSpawnedBlocks;
    if (++currentBlockNum == numBlocksPerSection) {
        ChangeSection();
        currentBlockNum = 0;
    }
    return at;
}

void RaceCourseGenerator::ChangeSection() {
    const int count = static_cast<int>(CurrentGroups().size());
    if (count < 2) {
        currSuperblockGroupIndex = 0;
    } else if (currSuperblockGroupIndex == prevSuperblockGroupIndex) {
        // After a change both indices are equal, so the next change draws a different group; a
        // current index that already differs from the previous one is taken as it stands.
        currSuperblockGroupIndex = DrawIndex(count, prevSuperblockGroupIndex);
    }
    prevSuperblockGroupIndex = currSuperblockGroupIndex;
    // The count is already 1 while the first section is laid, so with 3 sections the finish is
    // laid after two full ones, as the third begins.
    if (++currentSectionNum == numSections && !IsFreeRun()) {
        if (!finishBlockSpawned) SpawnRaceFinishSuperblock();
        raceCourseComplete = true;
    }
}

void RaceCourseGenerator::SpawnRaceFinishSuperblock() {
    // The finish is laid while the last section is still to come, so its place is the course
    // length from Awake and not nextBlockSpawnPosition.
    engine::GameObject* block =
        Instantiate(raceFinalSuperblock, engine::Vector3(0, 0, raceCourseLength), engine::Quaternion::identity);
    if (!block) return;
    finishBlockSpawned = true;
    if (auto* finish = block->GetComponent<RaceFinishSuperblock>()) FinishSuperblockSpawned.Raise(*finish);
}

int RaceCourseGenerator::GetRandomObstacleSuperblockIndex() {
    const int zone = CurrentZone();
    const int count = zone < static_cast<int>(zoneSuperblockObstaclesGroups.size())
                          ? static_cast<int>(zoneSuperblockObstaclesGroups[static_cast<std::size_t>(zone)].size())
                          : 0;
    if (count < 2) return 0;
    previousObstacleSuperblockIndex = DrawIndex(count, previousObstacleSuperblockIndex);
    return previousObstacleSuperblockIndex;
}

void RaceCourseGenerator::SpawnObstacleSuperBlocksGlobally() {
    if (!RaceCalls::IsMaster()) return;
    auto* view = GetComponent<engine::net::NetworkView>();
    if (!view) return;
    // One zone is read for the whole course and sent with each block, so a client's own zone does
    // not alter what it lays.
    const int zone = CurrentZone();
    for (int i = 0; i < totalObstacleBlockNum; ++i)
        view->RPC(SPAWN_OBSTACLE_RPC, engine::net::RpcTarget::AllBufferedViaServer,
                  engine::Vector3(0, 0, superBlockZLength * static_cast<float>(i)), GetRandomObstacleSuperblockIndex(), zone);
}

void RaceCourseGenerator::SpawnObstacleSuperBlocksForFreeRoam() {
    for (int i = 0; i < maxActiveFreeRunBlocks; ++i)
        SpawnObstacleSuperBlock(engine::Vector3(0, 0, superBlockZLength * static_cast<float>(i)),
                                GetRandomObstacleSuperblockIndex(), CurrentZone());
}

void RaceCourseGenerator::SpawnObstacleSuperBlockRPC(engine::Vector3 position, int obstacleBlockIndex, int zone) {
    if (!RaceCalls::FromMaster(SPAWN_OBSTACLE_RPC)) return;
    SpawnObstacleSuperBlock(position, obstacleBlockIndex, zone);
}

void RaceCourseGenerator::GenerateNewCourseGloballyRPC(int gameMode) {
    if (!RaceCalls::FromMaster(GENERATE_COURSE_RPC)) return;
    // The mode arrives as a plain int and is checked before the cast, which would accept a number
    // that names no GameMode.
    if (gameMode < 0 || gameMode > static_cast<int>(GameMode::AI)) {
        engine::Log::Warning("race course: " + std::string(GENERATE_COURSE_RPC) + " with the mode " +
                             std::to_string(gameMode) + ", which is no mode, ignored");
        return;
    }
    GenerateNewCourseLocally(static_cast<GameMode>(gameMode));
}

void RaceCourseGenerator::SpawnObstacleSuperBlock(engine::Vector3 position, int obstacleBlockIndex, int zone) {
    std::string name;
    // Bridge terrain calls for the bridge's own obstacles whatever index was drawn. The number is
    // erased once used, so it serves one block.
    const auto bridge = std::find(bridgeSuperblockIndices.begin(), bridgeSuperblockIndices.end(), currentObstacleBlockNum);
    if (bridge != bridgeSuperblockIndices.end()) {
        name = bridgeObstacleSuperblock;
        bridgeSuperblockIndices.erase(bridge);
    } else {
        if (zone < 0 || zone >= static_cast<int>(zoneSuperblockObstaclesGroups.size()) || obstacleBlockIndex < 0 ||
            obstacleBlockIndex >= static_cast<int>(zoneSuperblockObstaclesGroups[static_cast<std::size_t>(zone)].size())) {
            engine::Log::Warning("race course: obstacle block " + std::to_string(obstacleBlockIndex) + " of zone " +
                                 std::to_string(zone) + " does not exist, ignored");
            return;
        }
        name = zoneSuperblockObstaclesGroups[static_cast<std::size_t>(zone)][static_cast<std::size_t>(obstacleBlockIndex)];
    }
    engine::GameObject* object = engine::device::ObjectPool::Current().Take(name, position, engine::Quaternion::identity);
    ObstacleSuperblock* block = object ? object->GetComponent<ObstacleSuperblock>() : nullptr;
    if (!block) {
        engine::Log::Error("race course: no obstacle block template " + name);
        return;
    }
    for (int lane = 0; lane < numLanes; ++lane) {
        // The first block creates the queues, their number growing from 0 to numLanes during the
        // loop; later blocks append theirs, so a queue keeps course order as long as blocks are
        // laid from front to back.
        if (static_cast<int>(laneObstacleQueues.size()) < numLanes) {
            const auto obstacles = block->GetLaneObstacles(lane);
            laneObstacleQueues.emplace_back(obstacles.begin(), obstacles.end());
        } else {
            for (Obstacle* obstacle : block->GetLaneObstacles(lane)) {
                obstacle->Activate();
                laneObstacleQueues[static_cast<std::size_t>(lane)].push_back(obstacle);
            }
        }
    }
    activeObstacleSuperblocks.push_back(block);
    if (IsFreeRun()) {
        block->ActivateObstaclesInLane(0);
        // Subscribing after the block is laid is in time because the rise lasts RISE_TIME. The
        // block drops its subscribers after the rise, so each laying subscribes anew.
        block->onLerpComplete.Subscribe(*this, [this](ObstacleSuperblock& risen) { SpawnCollectables(risen); });
    } else {
        block->ActivateAllObstacles();
        block->onLerpComplete.Subscribe(*this, [this](ObstacleSuperblock& risen) { IncrementLerpedObstacleBlocks(risen); });
    }
    ++currentObstacleBlockNum;
}

void RaceCourseGenerator::IncrementLerpedObstacleBlocks(ObstacleSuperblock&) {
    // With 12 blocks the first 11 calls return here. The comparison is with the blocks laid so
    // far, so the whole set must be laid before its first block has risen.
    if (++numLerpedObstacleBlocks != static_cast<int>(activeObstacleSuperblocks.size())) return;
    ObstaclesGenerated.Raise();
    if (collectableGenerator)
        collectableGenerator->GenerateCollectables(
            localLane, std::vector<ObstacleSuperblock*>(activeObstacleSuperblocks.begin(), activeObstacleSuperblocks.end()));
}

void RaceCourseGenerator::SpawnCollectables(ObstacleSuperblock& block) {
    if (collectableGenerator) collectableGenerator->GenerateFreeRoamCollectables(localLane, block);
    // A free run raises the event for its first risen block only, since blocks keep coming for as
    // long as it lasts.
    if (!hasSpawnedFreeRunObstacles) {
        hasSpawnedFreeRunObstacles = true;
        ObstaclesGenerated.Raise();
    }
}

Obstacle* RaceCourseGenerator::GetNextObstacleInLane(Obstacle*, int laneNumber) {
    if (laneNumber < 0 || laneNumber >= static_cast<int>(laneObstacleQueues.size())) return nullptr;
    auto& queue = laneObstacleQueues[static_cast<std::size_t>(laneNumber)];
    if (queue.empty()) return nullptr;
    // Handing an obstacle out removes it, so repeated calls walk down the lane and each obstacle
    // is given once.
    Obstacle* next = queue.front();
    queue.pop_front();
    return next;
}

void RaceCourseGenerator::GenerateSuperblocks() {
    ChangeSection();
    for (int i = 0; i < maxActiveSuperBlocks; ++i) SpawnSuperBlock();
    disToSpawnBlock = 2 * superBlockZLength;
}

void RaceCourseGenerator::Update() {
    engine::GameObject* horse = horseObj.Get();
    if (!horse || raceCourseComplete) return;
    if (horse->transform().position().z <= disToSpawnBlock) return;
    // Terrain comes first so that a bridge is noted before its obstacles are chosen. One block is
    // laid per frame at most, and each moves the mark on by one block length.
    const engine::Vector3 at = SpawnSuperBlock();
    SpawnObstacleSuperBlock(at, GetRandomObstacleSuperblockIndex(), CurrentZone());
}

void RaceCourseGenerator::OnPlayerPropertiesUpdate(const engine::net::PlayerPtr& player, const engine::net::Properties&) {
    if (!player || !player->IsLocal()) return;
    const auto lane = player->Get<std::int32_t>("spawnIndex");
    if (!lane) return;
    if (!RaceCalls::ValidLane(*lane, NUM_RACE_LANES, "the local player's \"spawnIndex\"")) return;
    localLane = *lane;
    // A client laid its course before the master gave it a lane: until the race's obstacle
    // blocks come with the countdown, the terrain still turns to the lane.
    if (IsFreeRun() || currentObstacleBlockNum > 0) return;
    for (const auto& block : activeSuperBlocks)
        if (engine::GameObject* laid = block.Get()) FaceLocalLane(*laid);
}

void RaceCourseGenerator::FaceLocalLane(engine::GameObject& block) const {
    // Lanes 3 and 4 see the course from its other side.
    const engine::Vector3 s = block.transform().localScale();
    // Taking the absolute value first lets this run again on a laid block: a scale of 1 becomes -1
    // for lane 4, stays -1 on a second call and returns to 1 for lane 1.
    const float x = localLane > 2 ? -std::abs(s.x) : std::abs(s.x);
    if (x != s.x) block.transform().SetLocalScale({x, s.y, s.z});
}

}
