#pragma once

#include <vector>

namespace QuillmoorGames::Stallwend {

class QuestGroup;

// Scores a group by how close its costs come to a level's budget; only the time counts.
class QuestFitnessAssessor {
public:
    static constexpr float TIME_WEIGHT = 1.0f;
    static constexpr float HORSESHOE_WEIGHT = 0.0f;

    QuestFitnessAssessor(float timeCost, int horseshoeCost) : timeCostDesired(timeCost), horseshoeCostDesired(horseshoeCost) {}

    float AssessQuestGroup(const QuestGroup& group) const;
    // The fittest group; on a tie the earlier one. groups must not be empty.
    const QuestGroup& CalcBestQuestGroup(const std::vector<QuestGroup>& groups) const;

private:
    float timeCostDesired;
    int horseshoeCostDesired;
};

}
