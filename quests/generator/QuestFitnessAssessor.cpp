/*
 * Rates quest groups against a time and horseshoe budget and picks the highest score; being over
 * the budget costs as much as being under it.
 */
#include "quests/generator/QuestFitnessAssessor.h"

#include "quests/generator/QuestGroup.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace QuillmoorGames::Stallwend {

float QuestFitnessAssessor::AssessQuestGroup(const QuestGroup& group) const {
    // An exact time scores 1, one minute off 0.5 and three minutes off 0.25; the added 1 prevents
    // division by zero.
    return TIME_WEIGHT / (std::fabs(group.TimeCost - timeCostDesired) + 1) +
           HORSESHOE_WEIGHT / static_cast<float>(std::abs(group.HorseshoeCost - horseshoeCostDesired) + 1);
}

const QuestGroup& QuestFitnessAssessor::CalcBestQuestGroup(const std::vector<QuestGroup>& groups) const {
    const QuestGroup* best = &groups.front();
    float bestScore = std::numeric_limits<float>::lowest();
    for (const auto& group : groups) {
        const float score = AssessQuestGroup(group);
        if (score > bestScore) {
            best = &group;
            bestScore = score;
        }
    }
    return *best;
}

}
