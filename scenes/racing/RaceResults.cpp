/*
 * Puts the reward allocator on the race manager's object and hands it to the active race state, if
 * the flow has one.
 */
#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/results/PostGameRewardAllocator.h"
#include "racing/states/StateRaceActive.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

void AddRaceResults(const RaceSceneParts& parts, const RaceFlow& flow) {
    auto& allocator = parts.raceManager.AddComponent<RacingScripts::PostGameRewardAllocator>();
    if (flow.active) flow.active->postGameRewardAllocator = &allocator;
}

}
