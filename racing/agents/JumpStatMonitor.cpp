/*
 * Keeps the counts of cleared and failed obstacles in the protected store and derives the cleared
 * share from them; an attempt reported by the monitored horse is counted, saved and averaged at
 * once.
 */
#include "racing/agents/JumpStatMonitor.h"

#include "racing/horse/RaceHorseController.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

namespace RacingScripts {

void JumpStatMonitor::Awake() { InitializeStats(); }

void JumpStatMonitor::InitializeStats() {
    const auto& store = runtime().GetProtectedPrefs();
    obstaclesCleared = store.GetInt(CLEARED_KEY, 0);
    obstaclesFailed = store.GetInt(FAILED_KEY, 0);
    // With no attempts the average is left as it was, which is why ResetStats sets it to 0 itself.
    if (obstaclesCleared + obstaclesFailed > 0) UpdateAverageObstacleClears();
}

void JumpStatMonitor::ResetStats() {
    auto& store = runtime().GetProtectedPrefs();
    store.SetInt(CLEARED_KEY, 0);
    store.SetInt(FAILED_KEY, 0);
    InitializeStats();
    // A reset record reads 0 at once, not the average it had before.
    avgObstacleClearPercent = 0;
}

void JumpStatMonitor::InitializeMonitoredHorse(RaceHorseController& horse) {
    monitoredHorse = &horse;
    Listen(horse.ObstacleAttempted, [this](bool cleared) { StoreJumpResult(cleared); });
}

void JumpStatMonitor::StoreJumpResult(bool cleared) {
    auto& store = runtime().GetProtectedPrefs();
    if (cleared) store.SetInt(CLEARED_KEY, ++obstaclesCleared);
    else store.SetInt(FAILED_KEY, ++obstaclesFailed);
    UpdateAverageObstacleClears();
}

void JumpStatMonitor::UpdateAverageObstacleClears() {
    const int total = obstaclesCleared + obstaclesFailed;
    // A share from 0 to 1, not out of 100: 3 cleared and 1 failed give 0.75.
    avgObstacleClearPercent = total > 0 ? static_cast<float>(obstaclesCleared) / static_cast<float>(total) : 0.0f;
}

}
