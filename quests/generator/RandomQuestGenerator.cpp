/*
 * Builds a random quest list for a player level. It makes at most one candidate of each drawn
 * kind, forms several groups from shuffled copies, raises each group until its time reaches the
 * level's budget or a step limit, and turns the group the assessor scores highest into quests.
 * GenerateRandomQuests runs the whole chain. As groups hold copies, raising one does not affect
 * another.
 */
#include "quests/generator/RandomQuestGenerator.h"

#include "core/common/RandomUtility.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/FoodType.h"
#include "quests/generator/QuestCostUtility.h"
#include "quests/generator/QuestFitnessAssessor.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
using Util = QuestCostUtility;

// The lowest level with an item (0 when there is none), given that entry k counts level k + offset.
int LowestLevel(const std::vector<int>& counts, int offset) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) return static_cast<int>(i) + offset;
    return 0;
}

FoodType FoodForLevel(int level) {
    if (level < 4) return FoodType::APPLE;
    if (level < 8) return FoodType::CARROT;
    if (level < 15) return FoodType::BANANA;
    if (level < 22) return FoodType::PUMPKIN;
    return FoodType::WATERMELON;
}
}

RandomQuestGenerator::RandomQuestGenerator(OversightModel& hub, const FarmCounts* farms)
    : oversightModel(hub), farms(farms) {}

std::optional<QuestCandidate> RandomQuestGenerator::MakeCandidate(QuestType type, int playerLevel) const {
    // One more item than now stand above the lowest level, at the level above it.
    auto levelGoal = [&](const std::vector<int>& counts, int offset, int top) -> std::optional<QuestCandidate> {
        // Farms counted as {2, 1, 1, 0, 0} have lowest level 1 and two above it, so the goal is
        // three at level 2. For horses, level 0 is an empty stable: one of those and two horses
        // give a goal of three horses at level 1.
        const int lowest = LowestLevel(counts, offset);
        if (lowest == top) return std::nullopt;
        const bool indexIsLevel = offset == 0;
        const int above = Util::CountValuesAtHigherLevels(counts, lowest + 1, indexIsLevel);
        return QuestCandidate(type, oversightModel, farms, above + 1, lowest + 1);
    };
    // Half the player level, rounded up: levels 5 and 6 give 3, level 7 gives 4.
    const int half = (playerLevel + 1) / 2;
    switch (type) {
    case QuestType::FARM_LEVEL: return levelGoal(Util::FarmsOfEachLevel(farms), 1, Util::TOP_FARM_LEVEL);
    case QuestType::HORSE_LEVEL: return levelGoal(Util::HorsesOfEachLevel(oversightModel), 0, Util::TOP_HORSE_LEVEL);
    case QuestType::STABLE_LEVEL:
        return levelGoal(Util::StablesOfEachLevel(oversightModel), 1, Util::TOP_STABLE_LEVEL);
    case QuestType::RACE:
    case QuestType::FREE_RUN: return QuestCandidate(type, oversightModel, farms, half, 1);
    case QuestType::FARM_FOOD:
        return QuestCandidate(type, oversightModel, farms, 1, static_cast<int>(FoodForLevel(playerLevel)));
    default: return QuestCandidate(type, oversightModel, farms, 1, 1);
    }
}

std::vector<QuestCandidate> RandomQuestGenerator::MakeCandidates(int playerLevel) const {
    std::vector<QuestCandidate> candidates;
    for (QuestType type : questTypes)
        if (auto candidate = MakeCandidate(type, playerLevel)) candidates.push_back(*candidate);
    return candidates;
}

QuestGroup RandomQuestGenerator::MakeGroup(const std::vector<QuestCandidate>& candidates, float timeCostDesired) const {
    auto copies = candidates;
    RandomUtility::Shuffle(copies);
    const int count = static_cast<int>(copies.size());
    // Range excludes its upper bound, hence the + 1: six candidates give four or five quests, and
    // four give four. With fewer than the minimum, all are taken.
    const int size = count < MIN_QUESTS_PER_LEVEL
                         ? count
                         : engine::Random::Current().Range(MIN_QUESTS_PER_LEVEL, std::min(count, MAX_QUESTS_PER_LEVEL) + 1);
    QuestGroup group;
    for (int i = 0; i < size; ++i) group.Add(copies[static_cast<std::size_t>(i)]);
    // With an empty group the modulo below would divide by zero.
    if (size == 0) return group;
    int index = 0;
    // Candidates are raised in turn, which spreads the extra work over the group. The step limit
    // ends the loop when candidates at their ceiling no longer add time.
    for (int step = 0; step < MAX_COST_INCREASES && group.TimeCost < timeCostDesired; ++step) {
        group.IncreaseCost(index);
        index = (index + 1) % size;
    }
    return group;
}

std::vector<std::shared_ptr<Quest>> RandomQuestGenerator::GenerateRandomQuests(int playerLevel) {
    // Both tables are indexed by level - 1; the clamp allows indices 0 to 39, so level 5 reads
    // entry 4.
    const auto budget = static_cast<std::size_t>(std::clamp(playerLevel, 1, 40) - 1);
    const float timeCostDesired = DifficultyCurves::TimeSpentPerLevel[budget];
    const int horseshoeCostDesired = DifficultyCurves::HorseshoesSpentPerLevel[budget];
    const auto candidates = MakeCandidates(playerLevel);
    std::vector<QuestGroup> groups;
    for (int i = 0; i < NUM_QUEST_GROUPS_TO_CREATE; ++i) groups.push_back(MakeGroup(candidates, timeCostDesired));
    // best points into groups, so groups must stay unchanged while it is used below.
    const QuestGroup& best = QuestFitnessAssessor(timeCostDesired, horseshoeCostDesired).CalcBestQuestGroup(groups);
    // The XP per quest depends on how many quests the chosen group has, so it can only be worked
    // out now.
    const int xp = DifficultyCurves::GetXpPerQuestForLevel(playerLevel, static_cast<int>(best.Quests().size()));
    std::vector<std::shared_ptr<Quest>> quests;
    for (const auto& candidate : best.Quests())
        quests.push_back(std::make_shared<Quest>(static_cast<int>(quests.size()), xp, candidate));
    return quests;
}

}
