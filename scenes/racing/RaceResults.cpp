#include "scenes/racing/RaceSceneFeatures.h"

#include "racing/results/PostGameRewardAllocator.h"

#include "engine/core/GameObject.h"

namespace stallwend::scenes {

void AddRaceResults(const RaceSceneParts& parts) { parts.raceManager.AddComponent<RacingScripts::PostGameRewardAllocator>(); }

}
