/*
 * Keeps a group's summed costs in step with its candidates: adding one adds its costs, and raising
 * one adds only the change it reports, so the sums are not recomputed.
 */
#include "quests/generator/QuestGroup.h"

#include "engine/text/NumberText.h"

namespace QuillmoorGames::Stallwend {

void QuestGroup::Add(const QuestCandidate& candidate) {
    // A copy is kept, so raising it later leaves the caller's candidate unchanged.
    questCandidates.push_back(candidate);
    TimeCost += candidate.TimeCost;
    HorseshoeCost += candidate.HorseshoeCost;
}

void QuestGroup::IncreaseCost(int index) {
    // An index outside the group changes nothing.
    if (index < 0 || index >= static_cast<int>(questCandidates.size())) return;
    float timeDiff = 0;
    int horseshoeDiff = 0;
    questCandidates[static_cast<std::size_t>(index)].IncreaseCost(timeDiff, horseshoeDiff);
    TimeCost += timeDiff;
    HorseshoeCost += horseshoeDiff;
}

std::string QuestGroup::DebugString() const {
    std::string text = "Quest group contains: ";
    for (const auto& c : questCandidates)
        text += "Quest Type: " + std::string(QuestTypeName(c.Type)) + ", quantity: " + std::to_string(c.RequiredQuantity) +
                ", level: " + std::to_string(c.RequiredLevel) + ", time cost: " + engine::NumberText::Default(c.TimeCost) +
                ", horseshoe cost: " + std::to_string(c.HorseshoeCost) + "\n";
    return text;
}

}
