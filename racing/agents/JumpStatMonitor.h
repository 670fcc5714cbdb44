#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace RacingScripts {

class RaceHorseController;

// The player's jump record in offline races ("obstaclesCleared", "obstaclesFailed"): the
// computer-driven racers clear about as often as the player does.
class JumpStatMonitor : public engine::Behaviour {
public:
    static constexpr const char* CLEARED_KEY = "obstaclesCleared";
    static constexpr const char* FAILED_KEY = "obstaclesFailed";

    int obstaclesCleared = 0;
    int obstaclesFailed = 0;
    engine::Ref<RaceHorseController> monitoredHorse;

    float AvgObstacleClearPercent() const { return avgObstacleClearPercent; }
    void SetAvgObstacleClearPercent(float value) { avgObstacleClearPercent = value; }

    void InitializeStats();
    void ResetStats();
    void InitializeMonitoredHorse(RaceHorseController& horse);
    void StoreJumpResult(bool cleared);
    void UpdateAverageObstacleClears();

    void Awake() override;

private:
    float avgObstacleClearPercent = 0;
};

}
