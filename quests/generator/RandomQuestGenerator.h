#pragma once

#include "quests/generator/QuestCandidate.h"
#include "quests/generator/QuestGroup.h"
#include "quests/level/Quest.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace QuillmoorGames::Stallwend {

class FarmCounts;
class OversightModel;

// Draws the list of a level from 5 to 39 once: one candidate per kind from the present
// farms, stables and horses, ten random groups of four or five raised until their time
// reaches the level's budget, and the group closest to it. Draws come from the runtime's
// seeded random source.
class RandomQuestGenerator {
public:
    static constexpr int MIN_QUESTS_PER_LEVEL = 4;
    static constexpr int MAX_QUESTS_PER_LEVEL = 5;
    static constexpr int NUM_QUEST_GROUPS_TO_CREATE = 10;
    static constexpr int MAX_COST_INCREASES = 100;
    // Feeding is never drawn.
    static constexpr std::array<QuestType, 6> questTypes{QuestType::FARM_LEVEL, QuestType::HORSE_LEVEL,
                                                         QuestType::STABLE_LEVEL, QuestType::RACE,
                                                         QuestType::FREE_RUN, QuestType::FARM_FOOD};

    RandomQuestGenerator(OversightModel& oversightModel, const FarmCounts* farms);

    std::vector<std::shared_ptr<Quest>> GenerateRandomQuests(int playerLevel);
    // The candidate of a kind at this player level; none when every item is at the top.
    std::optional<QuestCandidate> MakeCandidate(QuestType type, int playerLevel) const;
    std::vector<QuestCandidate> MakeCandidates(int playerLevel) const;
    QuestGroup MakeGroup(const std::vector<QuestCandidate>& candidates, float timeCostDesired) const;

private:
    OversightModel& oversightModel;
    const FarmCounts* farms;
};

}
