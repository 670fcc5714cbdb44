/*
 * Gives a constant clearance chance that depends on no state.
 */
#include "racing/prototype/AIObstacleClearanceCalculator.h"

float AIObstacleClearanceCalculator::CalculateRandomClearanceChance(float) const { return 0; }
