#pragma once

#include "quests/level/QuestType.h"

#include <algorithm>
#include <string>

namespace QuillmoorGames::Stallwend {

class QuestCandidate;

// One level quest: its slot in the level's list, its XP, and what it asks. Progress lives
// in memory only; the quest model's check pass rebuilds it from the stored counts and the
// farms, stables and horses.
class Quest {
public:
    Quest(int index, int xpReward, QuestType type, int quantity, int level)
        : Index(index), PlayerXPReward(xpReward), Type(type), RequiredQuantity(quantity), RequiredLevel(level) {}
    Quest(int index, int xpReward, const QuestCandidate& candidate);

    int Index;
    int PlayerXPReward;
    QuestType Type;
    int RequiredQuantity;
    // The target level, or for the food kinds the FoodType.
    int RequiredLevel;
    // Never set: the quest log builds the text from the kind.
    std::string DescriptionTerm;

    int Progress() const { return progress; }
    void SetProgress(int value) { progress = std::min(value, RequiredQuantity); }

private:
    int progress = 0;
};

}
