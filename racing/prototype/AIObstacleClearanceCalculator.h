#pragma once

#include "engine/core/Behaviour.h"

// A placeholder for the computer-driven horses' clearance chance around the player's average.
class AIObstacleClearanceCalculator : public engine::Behaviour {
public:
    float maxClearanceDeviation = 0.1f;

    // No deviation is drawn yet: every input gives 0.
    float CalculateRandomClearanceChance(float playerClearanceAvg) const;
};
