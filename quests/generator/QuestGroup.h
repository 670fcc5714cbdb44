#pragma once

#include "quests/generator/QuestCandidate.h"

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {

// Candidates drawn together as one possible list of a level, with their summed costs.
class QuestGroup {
public:
    float TimeCost = 0;
    int HorseshoeCost = 0;

    void Add(const QuestCandidate& candidate);
    // Raises that candidate and adds the change of its costs.
    void IncreaseCost(int index);
    const std::vector<QuestCandidate>& Quests() const { return questCandidates; }
    std::string DebugString() const;

private:
    std::vector<QuestCandidate> questCandidates;
};

}
